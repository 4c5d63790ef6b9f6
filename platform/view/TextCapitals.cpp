#include "platform/view/TextCapitals.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "platform/view/TextLayouts.h"

namespace platform::view {

namespace {

// Measures in the text layouts' own context, with the fonts they resolved.
PangoLayout* measuringLayout() {
    static PangoLayout* layout = [] {
        PangoLayout* l = pango_layout_new(textContext());
        pango_layout_set_text(l, "H", 1);
        return l;
    }();
    return layout;
}

// The room above the capitals per point of size, measured at 100 points.
double roomPerPoint(FontDesign design, FontWeight weight, bool italic) {
    // The weights in the order of FontWeight, as Pango numbers them.
    static constexpr int kPangoWeights[] = {200, 100, 300, 400, 500, 600, 700, 800, 900};
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, Font::family(design).c_str());
    pango_font_description_set_weight(desc, PangoWeight(kPangoWeights[int(weight)]));
    pango_font_description_set_style(desc, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_absolute_size(desc, 100.0 * PANGO_SCALE);
    PangoLayout* layout = measuringLayout();
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout, &ink, &logical);
    return std::max(0.0, double(ink.y - logical.y) / PANGO_SCALE / 100.0);
}

}  // namespace

double roomAboveCapitals(const EnvironmentValues& env) {
    const Font font = env.resolvedFont();
    // Per design, weight and style, measured once (main thread only, like the view layer).
    static std::map<std::tuple<FontDesign, FontWeight, bool>, double> perPoint;
    const auto key = std::make_tuple(font.design, font.resolvedWeight(), font.italic);
    auto it = perPoint.find(key);
    if (it == perPoint.end())
        it = perPoint.emplace(key, roomPerPoint(font.design, font.resolvedWeight(), font.italic)).first;
    return it->second * font.pointSize(env.dynamicTypeSize);
}

}  // namespace platform::view
