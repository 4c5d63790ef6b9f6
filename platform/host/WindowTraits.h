#pragma once

#include "platform/view/Geometry.h"
#include "platform/view/ViewGraph.h"

namespace platform::host {

// What a host tells about the window it shows the app in, as a phone or tablet of the device's
// idiom reports it: the size classes into the graph's environment (only when they change) and
// the window's orientation to the device.
void reportWindowTraits(view::ViewGraph& graph, view::Size size);

}  // namespace platform::host
