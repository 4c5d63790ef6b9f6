#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/view/TextLayouts.h"
#include "platform/view/TextLineLimit.h"

// How a text chooses its size for a proposal: its ideal size when there is room, wrapped at the
// width, whole lines dropped for a short height, and, for a text that may shrink, the largest
// scale at which it fits.

namespace platform::view {

namespace {

// The largest scale between `minimum` and 1 at which `fitsAt` holds, found by bisection; nothing
// when the text does not fit even at `minimum`.
template <typename FitsAt>
std::optional<double> largestFittingScale(double minimum, FitsAt fitsAt) {
    if (!fitsAt(minimum)) return std::nullopt;
    double low = minimum, high = 1;
    for (int i = 0; i < 10; ++i) {
        const double mid = (low + high) / 2;
        if (fitsAt(mid))
            low = mid;
        else
            high = mid;
    }
    return low;
}

double characterCount(const std::string& text) {
    return double(g_utf8_strlen(text.c_str(), -1));
}

// How far a scaled text's width and height may be from its unscaled ones times the scale, for
// deciding whether it fits: without hinting, its glyphs' advances and its lines' heights are
// its font's units times the size, each rounded to a Pango unit.
double widthMargin(const std::string& text) {
    return 0.05 + 0.004 * characterCount(text);
}
double heightMargin(int lines) {
    return 0.05 + 0.01 * lines;
}
// The same for telling its size: the rounding of a glyph's advance and of its kerning, at either
// size, is at most a Pango unit (1/1024 of a point) a character, and of a line's height a unit
// or two; twice as much again leaves room for the rest.
double sizeWidthMargin(const std::string& text) {
    return 0.01 + 0.002 * characterCount(text);
}
double sizeHeightMargin(int lines) {
    return 0.01 + 0.005 * lines;
}

// `value` rounded up to half a point, as a fitting's size is, when every value within `margin`
// of it rounds up to the same half point; nothing when one of them would round to another. A
// length of nothing (a text without characters is no width at any size) stays nothing.
std::optional<double> halfPointUp(double value, double margin) {
    if (value == 0) return 0.0;
    const double low = std::ceil((value - margin) * 2), high = std::ceil((value + margin) * 2);
    if (low != high) return std::nullopt;
    return high / 2;
}

// The height a text whose lines take `lines` reports in a proposal of `height`: its lines' rounded
// up to the half point, as every size it tells, but never more than a height its lines fit in,
// so that a text in a height holds it as it is, rather than shrinking or dropping a line for a
// rounding, and takes no more than it was offered.
double reportedHeight(double lines, std::optional<double> height) {
    const double rounded = std::ceil(lines * 2) / 2;
    if (height && std::isfinite(*height) && rounded > *height && lines <= *height + 0.01) return *height;
    return rounded;
}

}  // namespace

bool& textScaleShortcut() {
    static bool on = true;
    return on;
}

const TextLayouts::Fitting& TextLayouts::fit(const ProposedSize& proposal, int lineLimit,
                                             double minimumScaleFactor) {
    for (const auto& f : fittings_)
        if (f.proposal == proposal) return f;
    if (fittings_.size() >= 64) fittings_.erase(fittings_.begin());
    fittings_.push_back(choose(proposal, lineLimit, minimumScaleFactor));
    return fittings_.back();
}

TextLayouts::Fitting TextLayouts::choose(const ProposedSize& proposal, int lineLimit,
                                         double minimumScaleFactor) {
    std::optional<double> width;
    if (proposal.width && std::isfinite(*proposal.width)) width = std::max(0.0, *proposal.width);
    int maxLines = lineLimit;
    // No width at all: the text is as narrow as it gets without breaking a word, its longest
    // word. A stack asks this to learn how narrow a label may go before a word must break.
    if (width && *width == 0) {
        if (!narrowest_) {
            PangoLayout* words = newLayout();
            pango_layout_set_wrap(words, PANGO_WRAP_WORD);
            applyTo(words, 0.0, maxLines, 1);
            narrowest_ = layoutSize(words);
            g_object_unref(words);
        }
        apply(0.0, maxLines, 1);
        return {proposal,
                {std::ceil(narrowest_->width * 2) / 2, std::ceil(narrowest_->height * 2) / 2},
                0.0,
                maxLines,
                1};
    }
    // Most proposals leave the text its ideal size: no need to lay it out again for them.
    if (!ideal_) {
        PangoLayout* ideal = apply(std::nullopt, maxLines, 1);
        ideal_ = layoutSize(ideal);
        idealLines_ = pango_layout_get_line_count(ideal);
        linear_ = scalesInProportion(ideal);
    }
    const bool heightFits = !proposal.height || ideal_->height <= *proposal.height + 0.01;
    if (heightFits && (!width || *width + 0.01 >= ideal_->width)) {
        apply(std::nullopt, maxLines, 1);
        return {proposal,
                {std::ceil(ideal_->width * 2) / 2, reportedHeight(ideal_->height, proposal.height)},
                std::nullopt,
                maxLines,
                1};
    }
    PangoLayout* layout = apply(width, maxLines, 1);
    // A text that may shrink keeps its lines and shrinks into a height smaller than it, when
    // it fits there at some scale: measured again in the frame it was given, it stays as it was.
    if (minimumScaleFactor < 1 && width && *width >= 1 && proposal.height &&
        std::isfinite(*proposal.height) && !fitsIn(layout, width, *proposal.height)) {
        const double height = *proposal.height;
        auto fitsAt = [&](double scale) {
            if (auto known = foreseen(scale, *width, maxLines, height)) return *known;
            return fitsIn(apply(width, maxLines, scale), width, height);
        };
        if (auto scale = largestFittingScale(std::max(0.01, minimumScaleFactor), fitsAt))
            return sized(proposal, apply(width, maxLines, *scale), width, maxLines, *scale);
    }
    // A height smaller than the text drops whole lines (at least one stays).
    if (proposal.height && std::isfinite(*proposal.height) && width) {
        Size s = layoutSize(layout);
        const int lines = pango_layout_get_line_count(layout);
        if (s.height > *proposal.height + 0.01 && lines > 1) {
            const double lineHeight = s.height / lines;
            int fitting = std::max(1, int(std::floor((*proposal.height + 0.01) / lineHeight)));
            if (maxLines == 0 || fitting < maxLines) {
                maxLines = fitting;
                layout = apply(width, maxLines, 1);
            }
        }
    }
    double scale = 1;
    // Even its one line is taller than the height: a text that may shrink shrinks towards it,
    // as far as its minimum scale.
    if (minimumScaleFactor < 1 && width && *width >= 1 && proposal.height &&
        std::isfinite(*proposal.height) && layoutSize(layout).height > *proposal.height + 0.01) {
        const double minimum = std::max(0.01, minimumScaleFactor), height = *proposal.height;
        // A stack that asks for a text's shortest length (a height of nothing) gets it at the
        // minimum scale: told by its unscaled lines where they say it for certain, it costs no
        // font of that size, which nothing may ever draw.
        if (auto size = foreseenSize(minimum, *width, maxLines);
            size && foreseen(minimum, *width, maxLines, height) == false)
            return {proposal, *size, width, maxLines, minimum};
        scale = largestFittingScale(minimum, [&](double scale) {
                    return fitsIn(apply(width, maxLines, scale), width, height);
                }).value_or(minimum);
        layout = apply(width, maxLines, scale);
    }
    if (scale == 1 && minimumScaleFactor < 1 && (!width || *width >= 1) && !fits(layout, width)) {
        // The largest scale between the minimum and 1 at which the text fits.
        const double minimum = std::max(0.01, minimumScaleFactor);
        auto fitsAt = [&](double scale) {
            if (width)
                if (auto known = foreseen(scale, *width, maxLines, std::nullopt)) return *known;
            return fits(apply(width, maxLines, scale), width);
        };
        scale = largestFittingScale(minimum, fitsAt).value_or(minimum);
        layout = apply(width, maxLines, scale);
    }
    return sized(proposal, layout, width, maxLines, scale);
}

// Whether the text fits as laid out: nothing cut, nothing wider than the width, and no word
// broken inside (a text that may shrink shrinks before it breaks a word).
bool TextLayouts::fits(PangoLayout* layout, std::optional<double> width) const {
    if (isCutShort(layout)) return false;
    if (width && layoutSize(layout).width > *width + 0.01) return false;
    return !breaksInsideAWord(layout);
}
bool TextLayouts::breaksInsideAWord(PangoLayout* layout) {
    GSList* lines = pango_layout_get_lines_readonly(layout);
    if (!lines || !lines->next) return false;
    int count = 0;
    const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(layout, &count);
    const char* text = pango_layout_get_text(layout);
    for (GSList* l = lines->next; l; l = l->next) {
        const auto* line = static_cast<const PangoLayoutLine*>(l->data);
        const glong offset = g_utf8_pointer_to_offset(text, text + line->start_index);
        if (offset < count && !attrs[offset].is_line_break) return true;
    }
    return false;
}

// Whether the text fits at `scale` in `width` (and `height`, when given), when its unscaled
// lines tell it for certain: without hinting, a line's width and height grow in proportion
// to the font size, to within the rounding of each glyph's advance. Lines that need no new
// break fit; a line that needs one where no line is left does not. Close to the edge, or
// where the text may take more lines, nothing is told and the text is laid out at that size:
// the search chooses the same scale as it would laying the text out at every step, at far
// fewer font sizes.
std::optional<bool> TextLayouts::foreseen(double scale, double width, int maxLines,
                                          std::optional<double> height) {
    if (!textScaleShortcut() || !ideal_ || (maxLines > 0 && idealLines_ > maxLines) || !linear_)
        return std::nullopt;
    const double across = widthMargin(text_);
    const double natural = scale * ideal_->width;
    if (natural > width + across && maxLines > 0 && idealLines_ >= maxLines) return false;
    if (natural > width - across) return std::nullopt;
    if (!height) return true;
    const double tall = scale * ideal_->height, down = heightMargin(idealLines_);
    const double room = *height;
    if (tall <= room - down) return true;
    if (tall > room + down) return false;
    return std::nullopt;
}
// The size the text takes at `scale` in `width`, when its unscaled lines tell it for certain:
// its lines need no new break there (so they are its unscaled lines, each shorter in
// proportion), and its width and height round up to the same half points whatever the rounding
// of its glyphs. Nothing otherwise.
std::optional<Size> TextLayouts::foreseenSize(double scale, double width, int maxLines) const {
    if (!textScaleShortcut() || !ideal_ || (maxLines > 0 && idealLines_ > maxLines) || !linear_)
        return std::nullopt;
    if (scale * ideal_->width > width - widthMargin(text_)) return std::nullopt;
    const auto w = halfPointUp(scale * ideal_->width, sizeWidthMargin(text_));
    const auto h = halfPointUp(scale * ideal_->height, sizeHeightMargin(idealLines_));
    if (!w || !h) return std::nullopt;
    return Size{*w, *h};
}
// Whether a laid-out text's lines grow in proportion to the font size: every font it is shaped
// with draws outlines (no bitmap strikes, which come in steps of size). In the text context,
// with hinting off, such a font's advances and line heights are its own units times the size,
// and its fallbacks do not change with the size.
bool TextLayouts::scalesInProportion(PangoLayout* layout) {
    PangoFont* checked = nullptr;
    for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next)
        for (GSList* r = static_cast<const PangoLayoutLine*>(l->data)->runs; r; r = r->next) {
            PangoFont* font = static_cast<const PangoGlyphItem*>(r->data)->item->analysis.font;
            if (!font || font == checked) continue;
            if (!hasOutlines(font)) return false;
            checked = font;
        }
    return true;
}
bool TextLayouts::hasOutlines(PangoFont* font) {
    hb_face_t* face = hb_font_get_face(pango_font_get_hb_font(font));
    for (const hb_tag_t table :
         {HB_TAG('g', 'l', 'y', 'f'), HB_TAG('C', 'F', 'F', ' '), HB_TAG('C', 'F', 'F', '2')}) {
        hb_blob_t* blob = hb_face_reference_table(face, table);
        const bool present = hb_blob_get_length(blob) > 0;
        hb_blob_destroy(blob);
        if (present) return true;
    }
    return false;
}
bool TextLayouts::fitsIn(PangoLayout* layout, std::optional<double> width, double height) const {
    return fits(layout, width) && layoutSize(layout).height <= height + 0.01;
}
TextLayouts::Fitting TextLayouts::sized(const ProposedSize& proposal, PangoLayout* layout,
                                        std::optional<double> width, int maxLines, double scale) {
    Size size = layoutSize(layout);
    if (width) size.width = std::min(size.width, *width);
    size.width = std::ceil(size.width * 2) / 2;
    size.height = reportedHeight(size.height, proposal.height);
    return {proposal, size, width, maxLines, scale};
}

}  // namespace platform::view
