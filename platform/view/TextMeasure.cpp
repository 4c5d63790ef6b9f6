#include "platform/view/TextMeasure.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "platform/view/TextBreaks.h"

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

PangoContext* sharedContext() {
    static PangoContext* context = [] {
        PangoFontMap* map = pango_cairo_font_map_get_default();
        PangoContext* ctx = pango_font_map_create_context(map);
        pango_cairo_context_set_resolution(ctx, 72);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(ctx, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(ctx, FALSE);
        return ctx;
    }();
    return context;
}

bool& scaleShortcut() {
    static bool on = true;
    return on;
}

PangoWeight pangoWeight(FontWeight w) {
    switch (w) {
        case FontWeight::ultraLight:
            return PANGO_WEIGHT_ULTRALIGHT;
        case FontWeight::thin:
            return PANGO_WEIGHT_THIN;
        case FontWeight::light:
            return PANGO_WEIGHT_LIGHT;
        case FontWeight::regular:
            return PANGO_WEIGHT_NORMAL;
        case FontWeight::medium:
            return PANGO_WEIGHT_MEDIUM;
        case FontWeight::semibold:
            return PANGO_WEIGHT_SEMIBOLD;
        case FontWeight::bold:
            return PANGO_WEIGHT_BOLD;
        case FontWeight::heavy:
            return PANGO_WEIGHT_ULTRABOLD;
        case FontWeight::black:
            return PANGO_WEIGHT_HEAVY;
    }
    return PANGO_WEIGHT_NORMAL;
}

Size sizeOf(PangoLayout* layout) {
    int w = 0, h = 0;
    pango_layout_get_size(layout, &w, &h);
    return {double(w) / PANGO_SCALE, double(h) / PANGO_SCALE};
}

}  // namespace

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

    TextLayouts(const std::string& text, const Font& font, double baseSize, TruncationMode truncation)
        : text_(text), font_(font), baseSize_(baseSize), truncation_(truncation) {}
    ~TextLayouts() {
        if (scratch_) g_object_unref(scratch_);
        for (auto& v : variants_) g_object_unref(v.layout);
    }
    TextLayouts(const TextLayouts&) = delete;
    TextLayouts& operator=(const TextLayouts&) = delete;

    double baseSize() const { return baseSize_; }

    // The shared layouts of a text; kept while a node uses them or while they are among the
    // most recently used.
    static std::shared_ptr<TextLayouts> find(const std::string& text, const Font& font, double baseSize,
                                             int lineLimit, double minimumScaleFactor, TruncationMode truncation) {
        auto& cache = shared();
        std::string key = text;
        key += '\x1f';
        const int numbers[] = {int(font.design), int(font.resolvedWeight()), font.italic, font.monospacedDigits,
                               lineLimit, int(truncation)};
        const double reals[] = {baseSize, minimumScaleFactor};
        key.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
        key.append(reinterpret_cast<const char*>(reals), sizeof reals);
        ++cache.clock;
        auto it = cache.entries.find(key);
        if (it != cache.entries.end()) {
            it->second.used = cache.clock;
            return it->second.layouts;
        }
        if (cache.entries.size() >= kKept) cache.evictOldest();
        auto layouts = std::make_shared<TextLayouts>(text, font, baseSize, truncation);
        cache.entries.emplace(std::move(key), Cache::Entry{layouts, cache.clock});
        return layouts;
    }
    static std::size_t count() { return shared().entries.size(); }
    static void clear() { shared().entries.clear(); }

    // The size for a proposal (with the width, line limit and scale that give it).
    const Fitting& fit(const ProposedSize& proposal, int lineLimit, double minimumScaleFactor) {
        for (const auto& f : fittings_)
            if (f.proposal == proposal) return f;
        if (fittings_.size() >= 64) fittings_.erase(fittings_.begin());
        fittings_.push_back(choose(proposal, lineLimit, minimumScaleFactor));
        return fittings_.back();
    }

    // The layout of a fitting, aligned: lines are aligned within `alignWidth` for a centred
    // or trailing alignment.
    PangoLayout* layout(const Fitting& f, PangoAlignment alignment = PANGO_ALIGN_LEFT, double alignWidth = 0) {
        if (alignment == PANGO_ALIGN_LEFT) alignWidth = 0;
        for (auto& v : variants_)
            if (v.width == f.width && v.maxLines == f.maxLines && v.scale == f.scale && v.alignment == alignment &&
                v.alignWidth == alignWidth)
                return v.layout;
        PangoLayout* made = nullptr;
        if (alignment == PANGO_ALIGN_LEFT && scratch_ && scratchWidth_ == f.width && scratchLines_ == f.maxLines &&
            scratchScale_ == f.scale) {
            // The layout just measured for this fitting is the one to draw.
            made = scratch_;
            scratch_ = nullptr;
        } else {
            made = newLayout();
            applyTo(made, f.width, f.maxLines, f.scale);
            if (alignment != PANGO_ALIGN_LEFT) {
                pango_layout_set_alignment(made, alignment);
                pango_layout_set_width(made, int(std::ceil(alignWidth * PANGO_SCALE)));
            }
        }
        if (variants_.size() >= 8) {
            g_object_unref(variants_.front().layout);
            variants_.erase(variants_.begin());
        }
        variants_.push_back({f.width, f.maxLines, f.scale, alignment, alignWidth, made});
        return made;
    }

  private:
    static constexpr std::size_t kKept = 2048;
    struct Cache {
        struct Entry {
            std::shared_ptr<TextLayouts> layouts;
            unsigned long long used = 0;
        };
        std::unordered_map<std::string, Entry> entries;
        unsigned long long clock = 0;
        // Drops the older half of the texts (nodes still showing them keep theirs).
        void evictOldest() {
            std::vector<unsigned long long> uses;
            uses.reserve(entries.size());
            for (const auto& [key, entry] : entries) uses.push_back(entry.used);
            auto middle = uses.begin() + std::ptrdiff_t(uses.size() / 2);
            std::nth_element(uses.begin(), middle, uses.end());
            const unsigned long long cut = *middle;
            std::erase_if(entries, [cut](const auto& item) { return item.second.used <= cut; });
        }
    };
    static Cache& shared() {
        static Cache cache;
        return cache;
    }

    struct Variant {
        std::optional<double> width;
        int maxLines;
        double scale;
        PangoAlignment alignment;
        double alignWidth;
        PangoLayout* layout;
    };

    PangoLayout* newLayout() const {
        PangoLayout* layout = pango_layout_new(sharedContext());
        // Lines break between words; only a word longer than the line breaks inside, between two
        // characters and without a hyphen, and a unit ("(km/h)") stays whole.
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_text(layout, text_.c_str(), int(text_.size()));
        PangoAttrList* attrs = pango_attr_list_new();
        pango_attr_list_insert(attrs, pango_attr_insert_hyphens_new(FALSE));
        for (const auto& [first, end] : unbreakableRanges(text_)) {
            PangoAttribute* whole = pango_attr_allow_breaks_new(FALSE);
            whole->start_index = guint(first);
            whole->end_index = guint(end);
            pango_attr_list_insert(attrs, whole);
        }
        if (font_.monospacedDigits) pango_attr_list_insert(attrs, pango_attr_font_features_new("tnum"));
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);
        PangoFontDescription* desc = pango_font_description_new();
        pango_font_description_set_family(desc, Font::family(font_.design).c_str());
        pango_font_description_set_weight(desc, pangoWeight(font_.resolvedWeight()));
        pango_font_description_set_style(desc, font_.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
        pango_font_description_set_absolute_size(desc, baseSize_ * PANGO_SCALE);
        pango_layout_set_font_description(layout, desc);
        pango_font_description_free(desc);
        pango_layout_set_ellipsize(layout, truncation_ == TruncationMode::head     ? PANGO_ELLIPSIZE_START
                                           : truncation_ == TruncationMode::middle ? PANGO_ELLIPSIZE_MIDDLE
                                                                                   : PANGO_ELLIPSIZE_END);
        return layout;
    }
    void applyTo(PangoLayout* layout, std::optional<double> width, int maxLines, double scale) const {
        if (scale != 1) {
            PangoFontDescription* desc = pango_font_description_copy(pango_layout_get_font_description(layout));
            pango_font_description_set_absolute_size(desc, baseSize_ * scale * PANGO_SCALE);
            pango_layout_set_font_description(layout, desc);
            pango_font_description_free(desc);
        }
        pango_layout_set_width(layout, width ? int(std::floor(*width * PANGO_SCALE)) : -1);
        // A negative height limits the number of lines; without a limit nothing is cut.
        pango_layout_set_height(layout, maxLines > 0 ? -maxLines : G_MAXINT);
    }

    // The layout that measures, set to a width, line limit and scale (changing only what differs).
    PangoLayout* apply(std::optional<double> width, int maxLines, double scale) {
        if (!scratch_) {
            scratch_ = newLayout();
            scratchScale_ = 1;
            scratchWidth_.reset();
            scratchLines_ = -1;
        }
        if (scale != scratchScale_) {
            PangoFontDescription* desc = pango_font_description_copy(pango_layout_get_font_description(scratch_));
            pango_font_description_set_absolute_size(desc, baseSize_ * scale * PANGO_SCALE);
            pango_layout_set_font_description(scratch_, desc);
            pango_font_description_free(desc);
            scratchScale_ = scale;
        }
        if (width != scratchWidth_ || scratchLines_ < 0) {
            pango_layout_set_width(scratch_, width ? int(std::floor(*width * PANGO_SCALE)) : -1);
            scratchWidth_ = width;
        }
        if (maxLines != scratchLines_) {
            pango_layout_set_height(scratch_, maxLines > 0 ? -maxLines : G_MAXINT);
            scratchLines_ = maxLines;
        }
        return scratch_;
    }
    // Whether the text fits as laid out: nothing cut, nothing wider than the width, and no word
    // broken inside (a text that may shrink shrinks before it breaks a word).
    bool fits(PangoLayout* layout, std::optional<double> width) const {
        if (pango_layout_is_ellipsized(layout)) return false;
        if (width && sizeOf(layout).width > *width + 0.01) return false;
        return !breaksInsideAWord(layout);
    }
    static bool breaksInsideAWord(PangoLayout* layout) {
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

    Fitting choose(const ProposedSize& proposal, int lineLimit, double minimumScaleFactor) {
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
                narrowest_ = sizeOf(words);
                g_object_unref(words);
            }
            apply(0.0, maxLines, 1);
            return {proposal, {std::ceil(narrowest_->width * 2) / 2, std::ceil(narrowest_->height * 2) / 2}, 0.0,
                    maxLines, 1};
        }
        // Most proposals leave the text its ideal size: no need to lay it out again for them.
        if (!ideal_) {
            PangoLayout* ideal = apply(std::nullopt, maxLines, 1);
            ideal_ = sizeOf(ideal);
            idealLines_ = pango_layout_get_line_count(ideal);
        }
        const bool heightFits = !proposal.height || *proposal.height + 0.01 >= ideal_->height;
        if (heightFits && (!width || *width + 0.01 >= ideal_->width)) {
            apply(std::nullopt, maxLines, 1);
            return {proposal, {std::ceil(ideal_->width * 2) / 2, std::ceil(ideal_->height * 2) / 2}, std::nullopt,
                    maxLines, 1};
        }
        PangoLayout* layout = apply(width, maxLines, 1);
        // A text that may shrink keeps its lines and shrinks into a height smaller than it, when
        // it fits there at some scale: measured again in the frame it was given, it stays as it was.
        if (minimumScaleFactor < 1 && width && *width >= 1 && proposal.height && std::isfinite(*proposal.height) &&
            !fitsIn(layout, width, *proposal.height)) {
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
            Size s = sizeOf(layout);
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
        if (minimumScaleFactor < 1 && (!width || *width >= 1) && !fits(layout, width)) {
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
    // Whether the text fits at `scale` in `width` (and `height`, when given), when its unscaled
    // lines tell it for certain: without hinting, a line's width and height grow in proportion
    // to the font size, to within the rounding of each glyph's advance. Lines that need no new
    // break fit; a line that needs one where no line is left does not. Close to the edge, or
    // where the text may take more lines, nothing is told and the text is laid out at that size:
    // the search chooses the same scale as it would laying the text out at every step, at far
    // fewer font sizes.
    std::optional<bool> foreseen(double scale, double width, int maxLines, std::optional<double> height) {
        if (!scaleShortcut() || !ideal_ || (maxLines > 0 && idealLines_ > maxLines) || !linear(maxLines))
            return std::nullopt;
        const double widthMargin = 0.05 + 0.004 * double(g_utf8_strlen(text_.c_str(), -1));
        const double natural = scale * ideal_->width;
        if (natural > width + widthMargin && maxLines > 0 && idealLines_ >= maxLines) return false;
        if (natural > width - widthMargin) return std::nullopt;
        if (!height) return true;
        const double tall = scale * ideal_->height, heightMargin = 0.05 + 0.01 * idealLines_;
        if (tall <= *height + 0.01 - heightMargin) return true;
        if (tall > *height + 0.01 + heightMargin) return false;
        return std::nullopt;
    }
    // Whether this text's lines grow in proportion to the font size: checked once, at half the
    // size (a font that rounds its metrics by size, or a fallback that changes, is laid out).
    bool linear(int maxLines) {
        if (!linear_) {
            PangoLayout* half = newLayout();
            applyTo(half, std::nullopt, maxLines, 0.5);
            const Size size = sizeOf(half);
            g_object_unref(half);
            const double widthMargin = 0.025 + 0.002 * double(g_utf8_strlen(text_.c_str(), -1));
            linear_ = std::abs(size.width - 0.5 * ideal_->width) <= widthMargin &&
                      std::abs(size.height - 0.5 * ideal_->height) <= 0.025 + 0.005 * idealLines_;
        }
        return *linear_;
    }
    bool fitsIn(PangoLayout* layout, std::optional<double> width, double height) const {
        return fits(layout, width) && sizeOf(layout).height <= height + 0.01;
    }
    static Fitting sized(const ProposedSize& proposal, PangoLayout* layout, std::optional<double> width, int maxLines,
                         double scale) {
        Size size = sizeOf(layout);
        if (width) size.width = std::min(size.width, *width);
        size.width = std::ceil(size.width * 2) / 2;
        size.height = std::ceil(size.height * 2) / 2;
        return {proposal, size, width, maxLines, scale};
    }

    std::string text_;
    Font font_;
    double baseSize_;
    TruncationMode truncation_;
    std::optional<Size> ideal_;  // one line per paragraph, unscaled
    int idealLines_ = 0;
    std::optional<bool> linear_;
    std::optional<Size> narrowest_;  // one word per line, unscaled
    std::vector<Fitting> fittings_;
    std::vector<Variant> variants_;
    PangoLayout* scratch_ = nullptr;
    std::optional<double> scratchWidth_;
    int scratchLines_ = -1;
    double scratchScale_ = 1;
};

struct TextMeasure::Fitted : TextLayouts::Fitting {};

TextMeasure::TextMeasure() = default;
TextMeasure::~TextMeasure() = default;

TextMeasure::Style TextMeasure::styleOf(const EnvironmentValues& env) {
    const Font font = env.resolvedFont();
    return {font.design,
            font.resolvedWeight(),
            font.pointSize(env.dynamicTypeSize),
            font.italic,
            font.monospacedDigits,
            env.lineLimit.value_or(0),
            env.minimumScaleFactor,
            env.truncationMode};
}

Size TextMeasure::fit(const std::string& text, const EnvironmentValues& env, const ProposedSize& proposal) {
    const Style style = styleOf(env);
    if (!layouts_ || style != style_ || text != text_) {
        style_ = style;
        text_ = text;
        layouts_ = TextLayouts::find(text, env.resolvedFont(), style.size, style.lineLimit, style.minimumScaleFactor,
                                     style.truncationMode);
    }
    const auto& f = layouts_->fit(proposal, style.lineLimit, style.minimumScaleFactor);
    if (!fitted_) fitted_ = std::make_unique<Fitted>();
    static_cast<TextLayouts::Fitting&>(*fitted_) = f;
    return f.size;
}

PangoLayout* TextMeasure::shownLayout() const {
    return layouts_ && fitted_ ? layouts_->layout(*fitted_) : nullptr;
}

int TextMeasure::lineCount() const {
    PangoLayout* layout = shownLayout();
    return layout ? pango_layout_get_line_count(layout) : 0;
}
std::vector<std::string> TextMeasure::lines() const {
    std::vector<std::string> out;
    PangoLayout* layout = shownLayout();
    if (!layout) return out;
    const char* text = pango_layout_get_text(layout);
    for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next) {
        const auto* line = static_cast<const PangoLayoutLine*>(l->data);
        out.emplace_back(text + line->start_index, std::size_t(line->length));
    }
    return out;
}
bool TextMeasure::isTruncated() const {
    PangoLayout* layout = shownLayout();
    return layout && pango_layout_is_ellipsized(layout);
}
double TextMeasure::scale() const {
    return fitted_ ? fitted_->scale : 1;
}
double TextMeasure::fontSize() const {
    return (layouts_ ? layouts_->baseSize() : 17) * scale();
}

Rect TextMeasure::drawnRect(const Rect& frame) const {
    PangoLayout* layout = shownLayout();
    if (!layout) return frame;
    const Size size = sizeOf(layout);
    const double textWidth = std::min(size.width, frame.width());
    return {{frame.minX() + (frame.width() - textWidth) / 2, frame.minY() + (frame.height() - size.height) / 2},
            {textWidth, size.height}};
}

void TextMeasure::draw(cairo_t* cr, const Rect& frame, const EnvironmentValues& env) {
    PangoLayout* layout = shownLayout();
    if (!layout) return;
    const Size size = sizeOf(layout);
    const PangoAlignment alignment = env.multilineTextAlignment == TextAlignment::center ? PANGO_ALIGN_CENTER
                                     : env.multilineTextAlignment == TextAlignment::trailing
                                         ? PANGO_ALIGN_RIGHT
                                         : PANGO_ALIGN_LEFT;
    // Lines are aligned within the text's own width, and the text is centred in its frame.
    const double textWidth = std::min(size.width, frame.width());
    const double x = frame.minX() + (frame.width() - textWidth) / 2;
    const double y = frame.minY() + (frame.height() - size.height) / 2;
    if (alignment != PANGO_ALIGN_LEFT) layout = layouts_->layout(*fitted_, alignment, textWidth);
    const auto c = env.foregroundColor();
    cairo_save(cr);
    cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
}

void TextMeasure::drawPlaceholder(cairo_t* cr, const Rect& frame, const EnvironmentValues& env) {
    PangoLayout* layout = shownLayout();
    if (!layout) return;
    const Size size = sizeOf(layout);
    const double x = frame.minX() + (frame.width() - std::min(size.width, frame.width())) / 2;
    const double y = frame.minY() + (frame.height() - size.height) / 2;
    auto c = env.foregroundColor();
    cairo_save(cr);
    cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha * 0.22);
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        const double lx = x + double(logical.x) / PANGO_SCALE;
        const double ly = y + double(logical.y) / PANGO_SCALE + 1;
        const double lw = std::min(double(logical.width) / PANGO_SCALE, frame.width());
        const double lh = std::max(0.0, double(logical.height) / PANGO_SCALE - 2);
        if (lw <= 0 || lh <= 0) continue;
        const double r = std::min(3.0, lh / 2);
        cairo_new_sub_path(cr);
        cairo_arc(cr, lx + lw - r, ly + r, r, -M_PI / 2, 0);
        cairo_arc(cr, lx + lw - r, ly + lh - r, r, 0, M_PI / 2);
        cairo_arc(cr, lx + r, ly + lh - r, r, M_PI / 2, M_PI);
        cairo_arc(cr, lx + r, ly + r, r, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr);
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    cairo_fill(cr);
    cairo_restore(cr);
}

std::size_t TextMeasure::sharedLayoutCount() {
    return TextLayouts::count();
}
void TextMeasure::clearSharedLayouts() {
    TextLayouts::clear();
}
void TextMeasure::setScaleShortcut(bool on) {
    scaleShortcut() = on;
    TextLayouts::clear();
}

}  // namespace platform::view
