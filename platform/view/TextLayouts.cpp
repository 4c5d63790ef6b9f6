#include "platform/view/TextLayouts.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/view/TextBreaks.h"
#include "platform/view/TextLineLimit.h"

// The layouts kept per text, and the Pango layouts made for them.

namespace platform::view {

namespace {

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

// Gives the bytes of a span their colour (the rest of the text draws in the source colour) and
// their underline.
void insertSpan(PangoAttrList* attrs, const TextSpan& span) {
    auto ranged = [&](PangoAttribute* attribute) {
        attribute->start_index = guint(span.first);
        attribute->end_index = guint(span.end);
        pango_attr_list_insert(attrs, attribute);
    };
    if (span.color) {
        auto channel = [](double value) { return guint16(std::lround(std::clamp(value, 0.0, 1.0) * 65535)); };
        ranged(pango_attr_foreground_new(channel(span.color->red), channel(span.color->green),
                                         channel(span.color->blue)));
        // Pango takes an alpha of 0 for none at all: the clearest it draws is 1.
        ranged(pango_attr_foreground_alpha_new(std::max<guint16>(1, channel(span.color->alpha))));
    }
    if (span.underline) ranged(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
}

// The texts laid out lately, by text, font and options.
struct LayoutCache {
    static constexpr std::size_t kKept = 2048;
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

LayoutCache& sharedCache() {
    static LayoutCache cache;
    return cache;
}

}  // namespace

PangoContext* textContext() {
    static PangoContext* context = [] {
        // Pango resolves a font once per font map, description and context settings. Its own
        // metrics and the font a layout falls back to are looked up in a context the font map
        // makes with the map's resolution and an explicit language: with both set here, every
        // size and weight is resolved (fontconfig substitution and sort) once, not three times.
        PangoFontMap* map = pango_cairo_font_map_new();
        pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(map), 72);
        PangoContext* ctx = pango_font_map_create_context(map);
        pango_context_set_language(ctx, pango_language_get_default());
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

Size layoutSize(PangoLayout* layout) {
    int w = 0, h = 0;
    pango_layout_get_size(layout, &w, &h);
    return {double(w) / PANGO_SCALE, double(h) / PANGO_SCALE};
}

TextLayouts::~TextLayouts() {
    if (scratch_) g_object_unref(scratch_);
    for (auto& v : variants_) g_object_unref(v.layout);
}

std::shared_ptr<TextLayouts> TextLayouts::find(const std::string& text, const Font& font, double baseSize,
                                               int lineLimit, double minimumScaleFactor,
                                               TruncationMode truncation,
                                               const std::vector<TextSpan>& spans) {
    auto& cache = sharedCache();
    std::string key = text;
    key += '\x1f';
    const int numbers[] = {int(font.design), int(font.resolvedWeight()),
                           font.italic,      font.monospacedDigits,
                           lineLimit,        int(truncation)};
    const double reals[] = {baseSize, minimumScaleFactor};
    key.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
    key.append(reinterpret_cast<const char*>(reals), sizeof reals);
    for (const TextSpan& span : spans) {
        const Color::Components c = span.color.value_or(Color::Components{-1, -1, -1, -1});
        const int ends[] = {span.first, span.end, span.underline};
        const double components[] = {c.red, c.green, c.blue, c.alpha};
        key.append(reinterpret_cast<const char*>(ends), sizeof ends);
        key.append(reinterpret_cast<const char*>(components), sizeof components);
    }
    ++cache.clock;
    auto it = cache.entries.find(key);
    if (it != cache.entries.end()) {
        it->second.used = cache.clock;
        return it->second.layouts;
    }
    if (cache.entries.size() >= LayoutCache::kKept) cache.evictOldest();
    auto layouts = std::make_shared<TextLayouts>(text, font, baseSize, truncation, spans);
    cache.entries.emplace(std::move(key), LayoutCache::Entry{layouts, cache.clock});
    return layouts;
}
std::size_t TextLayouts::count() {
    return sharedCache().entries.size();
}
void TextLayouts::clear() {
    sharedCache().entries.clear();
}

PangoLayout* TextLayouts::layout(const Fitting& f, PangoAlignment alignment, double alignWidth) {
    if (alignment == PANGO_ALIGN_LEFT) alignWidth = 0;
    for (auto& v : variants_)
        if (v.width == f.width && v.maxLines == f.maxLines && v.scale == f.scale &&
            v.alignment == alignment && v.alignWidth == alignWidth)
            return v.layout;
    PangoLayout* made = nullptr;
    if (alignment == PANGO_ALIGN_LEFT && scratch_ && scratchWidth_ == f.width &&
        scratchLines_ == f.maxLines && scratchScale_ == f.scale) {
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

PangoLayout* TextLayouts::newLayout() const {
    PangoLayout* layout = pango_layout_new(textContext());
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
    for (const TextSpan& span : spans_) insertSpan(attrs, span);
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
void TextLayouts::applyTo(PangoLayout* layout, std::optional<double> width, int maxLines,
                          double scale) const {
    if (scale != 1) {
        PangoFontDescription* desc = pango_font_description_copy(pango_layout_get_font_description(layout));
        pango_font_description_set_absolute_size(desc, baseSize_ * scale * PANGO_SCALE);
        pango_layout_set_font_description(layout, desc);
        pango_font_description_free(desc);
    }
    pango_layout_set_width(layout, width ? int(std::floor(*width * PANGO_SCALE)) : -1);
    limitLines(layout, text_, maxLines);
}

PangoLayout* TextLayouts::apply(std::optional<double> width, int maxLines, double scale) {
    if (!scratch_) {
        scratch_ = newLayout();
        scratchScale_ = 1;
        scratchWidth_.reset();
        scratchLines_ = -1;
    }
    const bool relaid = scale != scratchScale_ || width != scratchWidth_;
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
    // A text cut after its last line is cut again where its lines now break.
    if (maxLines != scratchLines_ || (relaid && maxLines > 0)) {
        limitLines(scratch_, text_, maxLines);
        scratchLines_ = maxLines;
    }
    return scratch_;
}

}  // namespace platform::view
