#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/view/EnvironmentValues.h"
#include "platform/view/Geometry.h"
#include "platform/view/TextSpan.h"

typedef struct _PangoLayout PangoLayout;
typedef struct _cairo cairo_t;

namespace platform::view {

class TextLayouts;

// Lays out one text with Pango: wraps at a width, limits lines, shrinks by the minimum scale
// factor before truncating, and draws the result or its placeholder boxes. One per Text node.
// The layouts themselves are shared: every text node showing the same text in the same font
// and options finds the sizes chosen for each proposal, and the Pango layout of each width,
// already made (see `TextLayouts`).
class TextMeasure {
  public:
    TextMeasure();
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    Size fit(const std::string& text, const EnvironmentValues& env, const ProposedSize& proposal,
             const std::vector<TextSpan>& spans = {});
    // Draws the layout of the last `fit`, aligned in `frame`.
    void draw(cairo_t* cr, const Rect& frame, const EnvironmentValues& env);
    // Where the layout of the last `fit` shows in `frame`: the byte of the text drawn at `point`
    // (none where no character is), and the rectangles the bytes [first, end) take, one a line.
    std::optional<int> indexAt(Point point, const Rect& frame, const EnvironmentValues& env);
    std::vector<Rect> rangeRects(int first, int end, const Rect& frame, const EnvironmentValues& env);
    void drawPlaceholder(cairo_t* cr, const Rect& frame, const EnvironmentValues& env);
    // Where the layout of the last `fit` draws in `frame` (its lines' logical box).
    Rect drawnRect(const Rect& frame) const;

    // What the last `fit` decided.
    int lineCount() const;
    // The text of each line, as it broke (a truncated line holds what it was cut from).
    std::vector<std::string> lines() const;
    double scale() const;
    bool isTruncated() const;
    double fontSize() const;

    // How many distinct texts have layouts kept, and a way to start afresh (tests, benchmarks).
    static std::size_t sharedLayoutCount();
    static void clearSharedLayouts();
    // Whether the search for the scale of a text that may shrink skips the steps its unscaled
    // lines already decide (on by default; tests compare the choices with and without it).
    static void setScaleShortcut(bool on);

  private:
    struct Style {
        FontDesign design = FontDesign::standard;
        FontWeight weight = FontWeight::regular;
        double size = 0;
        bool italic = false, monospacedDigits = false;
        int lineLimit = 0;
        double minimumScaleFactor = 1;
        TruncationMode truncationMode = TruncationMode::tail;
        friend bool operator==(const Style&, const Style&) = default;
    };
    static Style styleOf(const EnvironmentValues& env);
    PangoLayout* shownLayout() const;
    // The layout of the last `fit` as `draw` shows it in `frame`, and where its top left lands.
    PangoLayout* drawnLayout(const Rect& frame, const EnvironmentValues& env, Point& origin);

    struct Fitted;  // what the last fit chose: width, line limit, scale
    std::shared_ptr<TextLayouts> layouts_;
    std::unique_ptr<Fitted> fitted_;
    std::string text_;
    std::vector<TextSpan> spans_;
    Style style_;
};

}  // namespace platform::view
