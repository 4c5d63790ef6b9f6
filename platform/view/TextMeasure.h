#pragma once

#include <string>
#include <vector>

#include "platform/view/EnvironmentValues.h"
#include "platform/view/Geometry.h"

typedef struct _PangoLayout PangoLayout;
typedef struct _cairo cairo_t;

namespace platform::view {

// Lays out one text with Pango: wraps at a width, limits lines, shrinks by the minimum scale
// factor before truncating, and draws the result or its placeholder boxes. One per Text node;
// results are kept for the proposals seen while the text and its environment stay the same.
class TextMeasure {
  public:
    TextMeasure();
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    Size fit(const std::string& text, const EnvironmentValues& env, const ProposedSize& proposal);
    // Draws the layout of the last `fit`, aligned in `frame`.
    void draw(cairo_t* cr, const Rect& frame, const EnvironmentValues& env);
    void drawPlaceholder(cairo_t* cr, const Rect& frame, const EnvironmentValues& env);

    // What the last `fit` decided.
    int lineCount() const;
    double scale() const { return scale_; }
    bool isTruncated() const;
    double fontSize() const { return baseSize_ * scale_; }

  private:
    struct Result {
        ProposedSize proposal;
        Size size;
        double scale;
        int maxLines;
    };
    void configure(const std::string& text, const EnvironmentValues& env);
    void apply(std::optional<double> width, int maxLines, double scale);
    Size measured() const;
    bool fits(std::optional<double> width) const;

    PangoLayout* layout_ = nullptr;
    std::string key_;
    double baseSize_ = 17;
    double scale_ = 1;
    int maxLines_ = 0;
    std::optional<double> width_;
    std::vector<Result> results_;
    std::optional<Size> ideal_;  // one line per paragraph, unscaled
};

}  // namespace platform::view
