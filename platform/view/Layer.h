#pragma once

#include <cairo.h>

namespace platform::view {

// Pixel work on a group surface (what cairo_push_group drew): colour inversion and blurs.
void invertColors(cairo_pattern_t* group);
// Blurs the pixels of a group in place, `radius` in device pixels; `alphaOnly` keeps only the
// coverage (for shadows).
void blurGroup(cairo_pattern_t* group, double radius, bool alphaOnly);

}  // namespace platform::view
