#pragma once

#include <pango/pangocairo.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/view/EnvironmentValues.h"
#include "platform/view/Geometry.h"
#include "platform/view/TextSpan.h"

namespace platform::view {

// The text machinery behind `TextMeasure`, in two parts:
//   TextLayouts.cpp      the layouts kept per text (the shared cache) and the Pango layouts made
//                        for them;
//   TextScaleSearch.cpp  the choice of a size for a proposal: wrapping, dropped lines and the
//                        search for the scale of a text that may shrink.
// TextMeasure.cpp is the API a Text node uses: fit, then draw.

// The Pango context every text is laid out and measured in, from a font map of the view layer's
// own: 72 dots an inch (a point is a pixel at scale 1), no hinting, glyph positions unrounded, so
// sizes scale in proportion.
PangoContext* textContext();
// A layout's logical size in points.
Size layoutSize(PangoLayout* layout);
// Whether the scale search skips the steps a text's unscaled lines already decide.
bool& textScaleShortcut();

// The layouts of one text in one font with one set of text options, shared by every node that
// shows it: the size chosen for each proposal, and a Pango layout for each width, line limit
// and scale a node drew it at. Made once, so an unchanged text costs no shaping when its view
// is described again, laid out again or drawn again.
class TextLayouts {
  public:
    struct Fitting {
        ProposedSize proposal;
        Size size;
        std::optional<double> width;
        int maxLines = 0;
        double scale = 1;
    };

    TextLayouts(const std::string& text, const Font& font, double baseSize, TruncationMode truncation,
                std::vector<TextSpan> spans = {})
        : text_(text), font_(font), baseSize_(baseSize), truncation_(truncation), spans_(std::move(spans)) {}
    ~TextLayouts();
    TextLayouts(const TextLayouts&) = delete;
    TextLayouts& operator=(const TextLayouts&) = delete;

    double baseSize() const { return baseSize_; }

    // The shared layouts of a text (its spans drawn as they ask); kept while a node uses them or
    // while they are among the most recently used.
    static std::shared_ptr<TextLayouts> find(const std::string& text, const Font& font, double baseSize,
                                             int lineLimit, double minimumScaleFactor,
                                             TruncationMode truncation,
                                             const std::vector<TextSpan>& spans = {});
    static std::size_t count();
    static void clear();

    // The size for a proposal (with the width, line limit and scale that give it).
    const Fitting& fit(const ProposedSize& proposal, int lineLimit, double minimumScaleFactor);

    // The layout of a fitting, aligned: lines are aligned within `alignWidth` for a centred
    // or trailing alignment.
    PangoLayout* layout(const Fitting& f, PangoAlignment alignment = PANGO_ALIGN_LEFT, double alignWidth = 0);

  private:
    struct Variant {
        std::optional<double> width;
        int maxLines;
        double scale;
        PangoAlignment alignment;
        double alignWidth;
        PangoLayout* layout;
    };

    // Laying out (TextLayouts.cpp).
    PangoLayout* newLayout() const;
    void applyTo(PangoLayout* layout, std::optional<double> width, int maxLines, double scale) const;
    // The layout that measures, set to a width, line limit and scale (changing only what differs).
    PangoLayout* apply(std::optional<double> width, int maxLines, double scale);

    // Choosing a size (TextScaleSearch.cpp).
    Fitting choose(const ProposedSize& proposal, int lineLimit, double minimumScaleFactor);
    bool fits(PangoLayout* layout, std::optional<double> width) const;
    static bool breaksInsideAWord(PangoLayout* layout);
    std::optional<bool> foreseen(double scale, double width, int maxLines, std::optional<double> height);
    std::optional<Size> foreseenSize(double scale, double width, int maxLines) const;
    static bool scalesInProportion(PangoLayout* layout);
    static bool hasOutlines(PangoFont* font);
    bool fitsIn(PangoLayout* layout, std::optional<double> width, double height) const;
    static Fitting sized(const ProposedSize& proposal, PangoLayout* layout, std::optional<double> width,
                         int maxLines, double scale);

    std::string text_;
    Font font_;
    double baseSize_;
    TruncationMode truncation_;
    std::vector<TextSpan> spans_;
    std::optional<Size> ideal_;  // one line per paragraph, unscaled
    int idealLines_ = 0;
    bool linear_ = false;            // its lines grow in proportion to the font size
    std::optional<Size> narrowest_;  // one word per line, unscaled
    std::vector<Fitting> fittings_;
    std::vector<Variant> variants_;
    PangoLayout* scratch_ = nullptr;
    std::optional<double> scratchWidth_;
    int scratchLines_ = -1;
    double scratchScale_ = 1;
};

}  // namespace platform::view
