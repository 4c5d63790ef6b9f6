#include "platform/host/WindowTraits.h"

#include "platform/sensors/Device.h"

namespace platform::host {

void reportWindowTraits(view::ViewGraph& graph, view::Size size) {
    using platform::sensors::Device;
    Device::setWindowSize(size.width, size.height);
    const auto classes = view::SizeClasses::of(
        size.width, size.height, Device::userInterfaceIdiom() == platform::sensors::UserInterfaceIdiom::pad);
    const auto& current = *graph.rootEnvironment();
    if (current.horizontalSizeClass == classes.horizontal && current.verticalSizeClass == classes.vertical)
        return;
    graph.setEnvironment([classes](view::EnvironmentValues& e) {
        e.horizontalSizeClass = classes.horizontal;
        e.verticalSizeClass = classes.vertical;
    });
}

}  // namespace platform::host
