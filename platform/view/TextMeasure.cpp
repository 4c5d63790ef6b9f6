#include "platform/view/TextMeasure.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace platform::view {

namespace {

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

}  // namespace

TextMeasure::TextMeasure() : layout_(pango_layout_new(sharedContext())) {
    pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
}

TextMeasure::~TextMeasure() {
    g_object_unref(layout_);
}

void TextMeasure::configure(const std::string& text, const EnvironmentValues& env) {
    const Font font = env.resolvedFont();
    baseSize_ = font.pointSize(env.dynamicTypeSize);
    std::string key = text;
    key += '\x1f' + Font::family(font.design) + '\x1f' + std::to_string(int(font.resolvedWeight())) + '\x1f' +
           std::to_string(baseSize_) + (font.italic ? "i" : "") + (font.monospacedDigits ? "m" : "") +
           '\x1f' + std::to_string(env.lineLimit.value_or(0)) + '\x1f' +
           std::to_string(env.minimumScaleFactor) + std::to_string(int(env.truncationMode));
    if (key == key_) return;
    key_ = std::move(key);
    results_.clear();
    ideal_.reset();
    pango_layout_set_text(layout_, text.c_str(), int(text.size()));
    PangoAttrList* attrs = pango_attr_list_new();
    if (font.monospacedDigits) pango_attr_list_insert(attrs, pango_attr_font_features_new("tnum"));
    pango_layout_set_attributes(layout_, attrs);
    pango_attr_list_unref(attrs);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, Font::family(font.design).c_str());
    pango_font_description_set_weight(desc, pangoWeight(font.resolvedWeight()));
    pango_font_description_set_style(desc, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_absolute_size(desc, baseSize_ * PANGO_SCALE);
    pango_layout_set_font_description(layout_, desc);
    pango_font_description_free(desc);
    PangoEllipsizeMode mode = env.truncationMode == TruncationMode::head     ? PANGO_ELLIPSIZE_START
                              : env.truncationMode == TruncationMode::middle ? PANGO_ELLIPSIZE_MIDDLE
                                                                             : PANGO_ELLIPSIZE_END;
    pango_layout_set_ellipsize(layout_, mode);
    scale_ = -1;
    maxLines_ = -1;
    width_.reset();
}

void TextMeasure::apply(std::optional<double> width, int maxLines, double scale) {
    if (scale != scale_) {
        const PangoFontDescription* current = pango_layout_get_font_description(layout_);
        PangoFontDescription* desc = pango_font_description_copy(current);
        pango_font_description_set_absolute_size(desc, baseSize_ * scale * PANGO_SCALE);
        pango_layout_set_font_description(layout_, desc);
        pango_font_description_free(desc);
        scale_ = scale;
    }
    if (width != width_) {
        pango_layout_set_width(layout_, width ? int(std::floor(*width * PANGO_SCALE)) : -1);
        width_ = width;
    }
    if (maxLines != maxLines_) {
        // A negative height limits the number of lines; without a limit nothing is cut.
        pango_layout_set_height(layout_, maxLines > 0 ? -maxLines : G_MAXINT);
        maxLines_ = maxLines;
    }
}

Size TextMeasure::measured() const {
    int w = 0, h = 0;
    pango_layout_get_size(layout_, &w, &h);
    return {double(w) / PANGO_SCALE, double(h) / PANGO_SCALE};
}

bool TextMeasure::fits(std::optional<double> width) const {
    if (pango_layout_is_ellipsized(layout_)) return false;
    return !width || measured().width <= *width + 0.01;
}

int TextMeasure::lineCount() const {
    return pango_layout_get_line_count(layout_);
}
bool TextMeasure::isTruncated() const {
    return pango_layout_is_ellipsized(layout_);
}

Size TextMeasure::fit(const std::string& text, const EnvironmentValues& env, const ProposedSize& proposal) {
    configure(text, env);
    for (const auto& r : results_)
        if (r.proposal == proposal) {
            std::optional<double> width;
            if (proposal.width && std::isfinite(*proposal.width)) width = std::max(0.0, *proposal.width);
            apply(width, r.maxLines, r.scale);
            return r.size;
        }

    std::optional<double> width;
    if (proposal.width && std::isfinite(*proposal.width)) width = std::max(0.0, *proposal.width);
    int maxLines = env.lineLimit.value_or(0);
    // Most proposals leave the text its ideal size: no need to lay it out again for them.
    if (!ideal_) {
        apply(std::nullopt, maxLines, 1);
        ideal_ = measured();
    }
    const bool heightFits = !proposal.height || *proposal.height + 0.01 >= ideal_->height;
    if (heightFits && (!width || *width + 0.01 >= ideal_->width)) {
        apply(std::nullopt, maxLines, 1);
        Size size{std::ceil(ideal_->width * 2) / 2, std::ceil(ideal_->height * 2) / 2};
        results_.push_back({proposal, size, 1, maxLines});
        return size;
    }
    apply(width, maxLines, 1);
    // A height smaller than the text drops whole lines (at least one stays).
    if (proposal.height && std::isfinite(*proposal.height) && width) {
        Size s = measured();
        const int lines = lineCount();
        if (s.height > *proposal.height + 0.01 && lines > 1) {
            const double lineHeight = s.height / lines;
            int fitting = std::max(1, int(std::floor((*proposal.height + 0.01) / lineHeight)));
            if (maxLines == 0 || fitting < maxLines) {
                maxLines = fitting;
                apply(width, maxLines, 1);
            }
        }
    }
    double scale = 1;
    if (env.minimumScaleFactor < 1 && (!width || *width >= 1) && !fits(width)) {
        // The largest scale between the minimum and 1 at which the text fits.
        double low = std::max(0.01, env.minimumScaleFactor), high = 1;
        apply(width, maxLines, low);
        if (fits(width)) {
            for (int i = 0; i < 10; ++i) {
                const double mid = (low + high) / 2;
                apply(width, maxLines, mid);
                if (fits(width))
                    low = mid;
                else
                    high = mid;
            }
        }
        scale = low;
        apply(width, maxLines, scale);
    }
    Size size = measured();
    if (width) size.width = std::min(size.width, *width);
    size.width = std::ceil(size.width * 2) / 2;
    size.height = std::ceil(size.height * 2) / 2;
    results_.push_back({proposal, size, scale, maxLines});
    if (results_.size() > 64) results_.erase(results_.begin());
    return size;
}

void TextMeasure::draw(cairo_t* cr, const Rect& frame, const EnvironmentValues& env) {
    const Size size = measured();
    const PangoAlignment alignment = env.multilineTextAlignment == TextAlignment::center ? PANGO_ALIGN_CENTER
                                     : env.multilineTextAlignment == TextAlignment::trailing
                                         ? PANGO_ALIGN_RIGHT
                                         : PANGO_ALIGN_LEFT;
    // Lines are aligned within the text's own width, and the text is centred in its frame.
    const double textWidth = std::min(size.width, frame.width());
    const double x = frame.minX() + (frame.width() - textWidth) / 2;
    const double y = frame.minY() + (frame.height() - size.height) / 2;
    pango_layout_set_alignment(layout_, alignment);
    const auto previousWidth = width_;
    if (alignment != PANGO_ALIGN_LEFT)
        pango_layout_set_width(layout_, int(std::ceil(textWidth * PANGO_SCALE)));
    const auto c = env.foregroundColor();
    cairo_save(cr);
    cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout_);
    cairo_restore(cr);
    if (alignment != PANGO_ALIGN_LEFT) {
        pango_layout_set_alignment(layout_, PANGO_ALIGN_LEFT);
        pango_layout_set_width(layout_, previousWidth ? int(std::floor(*previousWidth * PANGO_SCALE)) : -1);
    }
}

void TextMeasure::drawPlaceholder(cairo_t* cr, const Rect& frame, const EnvironmentValues& env) {
    const Size size = measured();
    const double x = frame.minX() + (frame.width() - std::min(size.width, frame.width())) / 2;
    const double y = frame.minY() + (frame.height() - size.height) / 2;
    auto c = env.foregroundColor();
    cairo_save(cr);
    cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha * 0.22);
    PangoLayoutIter* iter = pango_layout_get_iter(layout_);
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

}  // namespace platform::view
