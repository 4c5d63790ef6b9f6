#include "ui/popups/CornerRadiusStyle.h"

#include <algorithm>

namespace view = platform::view;

view::Path CornerRadiusShape::path(const view::Rect& rect) const {
    // Cubic Bézier quarter circles (control points at 0.5523 of the radius).
    constexpr double k = 0.5522847498;
    const double x0 = rect.origin.x, y0 = rect.origin.y;
    const double x1 = x0 + rect.size.width, y1 = y0 + rect.size.height;
    const double limit = std::max(0.0, std::min(rect.size.width, rect.size.height) / 2);
    auto r = [&](unsigned corner) { return (corners & corner) ? std::clamp(radius, 0.0, limit) : 0.0; };
    const double tl = r(RectCorner::topLeft), tr = r(RectCorner::topRight);
    const double bl = r(RectCorner::bottomLeft), br = r(RectCorner::bottomRight);

    view::Path p;
    p.moveTo({x0 + tl, y0});
    p.addLineTo({x1 - tr, y0});
    if (tr > 0) p.addCurve({x1, y0 + tr}, {x1 - tr + k * tr, y0}, {x1, y0 + tr - k * tr});
    p.addLineTo({x1, y1 - br});
    if (br > 0) p.addCurve({x1 - br, y1}, {x1, y1 - br + k * br}, {x1 - br + k * br, y1});
    p.addLineTo({x0 + bl, y1});
    if (bl > 0) p.addCurve({x0, y1 - bl}, {x0 + bl - k * bl, y1}, {x0, y1 - bl + k * bl});
    p.addLineTo({x0, y0 + tl});
    if (tl > 0) p.addCurve({x0 + tl, y0}, {x0, y0 + tl - k * tl}, {x0 + tl - k * tl, y0});
    p.closeSubpath();
    return p;
}

view::View CornerRadiusStyle::apply(const view::View& content) const {
    return content.clipShape(view::Shape(CornerRadiusShape{radius, corners}));
}

view::View cornerRadius(const view::View& view, double radius, unsigned corners) {
    return CornerRadiusStyle{radius, corners}.apply(view);
}
