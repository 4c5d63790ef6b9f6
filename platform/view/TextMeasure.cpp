#include "platform/view/TextMeasure.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "platform/view/TextLayouts.h"
#include "platform/view/TextLineLimit.h"

namespace platform::view {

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

Size TextMeasure::fit(const std::string& text, const EnvironmentValues& env, const ProposedSize& proposal,
                      const std::vector<TextSpan>& spans) {
    const Style style = styleOf(env);
    if (!layouts_ || style != style_ || text != text_ || spans != spans_) {
        style_ = style;
        text_ = text;
        spans_ = spans;
        layouts_ = TextLayouts::find(text, env.resolvedFont(), style.size, style.lineLimit,
                                     style.minimumScaleFactor, style.truncationMode, spans);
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
    return layout && isCutShort(layout);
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
    const Size size = layoutSize(layout);
    const double textWidth = std::min(size.width, frame.width());
    return {
        {frame.minX() + (frame.width() - textWidth) / 2, frame.minY() + (frame.height() - size.height) / 2},
        {textWidth, size.height}};
}

PangoLayout* TextMeasure::drawnLayout(const Rect& frame, const EnvironmentValues& env, Point& origin) {
    PangoLayout* layout = shownLayout();
    if (!layout) return nullptr;
    const Size size = layoutSize(layout);
    const PangoAlignment alignment = env.multilineTextAlignment == TextAlignment::center ? PANGO_ALIGN_CENTER
                                     : env.multilineTextAlignment == TextAlignment::trailing
                                         ? PANGO_ALIGN_RIGHT
                                         : PANGO_ALIGN_LEFT;
    // Lines are aligned within the text's own width, and the text is centred in its frame.
    const double textWidth = std::min(size.width, frame.width());
    origin = {frame.minX() + (frame.width() - textWidth) / 2,
              frame.minY() + (frame.height() - size.height) / 2};
    if (alignment != PANGO_ALIGN_LEFT) layout = layouts_->layout(*fitted_, alignment, textWidth);
    return layout;
}

void TextMeasure::draw(cairo_t* cr, const Rect& frame, const EnvironmentValues& env) {
    Point origin;
    PangoLayout* layout = drawnLayout(frame, env, origin);
    if (!layout) return;
    const auto c = env.foregroundColor();
    cairo_save(cr);
    cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha);
    cairo_move_to(cr, origin.x, origin.y);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
}

std::optional<int> TextMeasure::indexAt(Point point, const Rect& frame, const EnvironmentValues& env) {
    Point origin;
    PangoLayout* layout = drawnLayout(frame, env, origin);
    if (!layout) return std::nullopt;
    int index = 0, trailing = 0;
    const bool inside =
        pango_layout_xy_to_index(layout, int(std::lround((point.x - origin.x) * PANGO_SCALE)),
                                 int(std::lround((point.y - origin.y) * PANGO_SCALE)), &index, &trailing);
    if (!inside) return std::nullopt;
    return index;
}

std::vector<Rect> TextMeasure::rangeRects(int first, int end, const Rect& frame,
                                          const EnvironmentValues& env) {
    std::vector<Rect> rects;
    Point origin;
    PangoLayout* layout = drawnLayout(frame, env, origin);
    if (!layout) return rects;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
        const int from = std::max(first, line->start_index);
        const int to = std::min(end, line->start_index + line->length);
        if (from >= to) continue;
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        int* ranges = nullptr;
        int count = 0;
        pango_layout_line_get_x_ranges(line, from, to, &ranges, &count);
        for (int i = 0; i < count; ++i)
            rects.push_back(
                {{origin.x + double(ranges[2 * i]) / PANGO_SCALE, origin.y + double(logical.y) / PANGO_SCALE},
                 {double(ranges[2 * i + 1] - ranges[2 * i]) / PANGO_SCALE,
                  double(logical.height) / PANGO_SCALE}});
        g_free(ranges);
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    return rects;
}

void TextMeasure::drawPlaceholder(cairo_t* cr, const Rect& frame, const EnvironmentValues& env) {
    PangoLayout* layout = shownLayout();
    if (!layout) return;
    const Size size = layoutSize(layout);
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
    textScaleShortcut() = on;
    TextLayouts::clear();
}

}  // namespace platform::view
