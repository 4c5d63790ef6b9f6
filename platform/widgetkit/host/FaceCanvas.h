#pragma once

#include <functional>

#include "platform/view/View.h"

typedef struct _cairo cairo_t;

namespace platform::widgetkit::host {

// A view of a fixed size whose drawing is a function of the host's: a widget face drawn by its
// plug-in into the view layer's cairo context, at the face's origin, in points.
view::View FaceCanvas(view::Size size, std::function<void(cairo_t* cr, double scale)> draw);

}  // namespace platform::widgetkit::host
