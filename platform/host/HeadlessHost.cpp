#include "platform/host/HeadlessHost.h"

#include <cairo.h>

#include <cmath>

#include "platform/core/Console.h"
#include "platform/host/WindowTraits.h"
#include "platform/view/Snapshot.h"

namespace platform::host {

HeadlessHost::HeadlessHost(view::View root, view::Size size, double scale)
    : graph_(std::make_unique<view::ViewGraph>(std::move(root), size)), scale_(scale) {
    reportWindowTraits(*graph_, size);
}

cairo_surface_t* HeadlessHost::renderImage() {
    graph_->update();
    return renderImage(*graph_, scale_);
}

bool HeadlessHost::writePNG(const std::filesystem::path& path) {
    graph_->update();
    return writePNG(*graph_, scale_, path);
}

cairo_surface_t* HeadlessHost::renderImage(const view::ViewGraph& graph, double scale) {
    return view::renderImage(graph, scale);
}

bool HeadlessHost::writePNG(const view::ViewGraph& graph, double scale, const std::filesystem::path& path) {
    return view::writePNG(graph, scale, path);
}

}  // namespace platform::host
