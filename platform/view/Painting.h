#pragma once

#include <cairo.h>

#include "platform/view/EnvironmentValues.h"
#include "platform/view/Geometry.h"
#include "platform/view/ShapeStyle.h"

namespace platform::view {

// Makes `style` the source of `cr` for drawing in `bounds` (gradients span the bounds).
void setSource(cairo_t* cr, const ShapeStyle& style, const Rect& bounds, const EnvironmentValues& env);
void setSource(cairo_t* cr, const Color& color, const EnvironmentValues& env);
void applyStrokeStyle(cairo_t* cr, const StrokeStyle& style);

}  // namespace platform::view
