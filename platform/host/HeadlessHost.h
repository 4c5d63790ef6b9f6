#pragma once

#include <filesystem>
#include <memory>

#include "platform/view/ViewGraph.h"

typedef struct _cairo_surface cairo_surface_t;

namespace platform::host {

// Shows a view tree without a window: frames run on the main queue like in the window host,
// and the current frame can be rendered to an image or a PNG file at scale 1, 2 or 3.
class HeadlessHost {
  public:
    explicit HeadlessHost(view::View root, view::Size size = {393, 852}, double scale = 2);

    view::ViewGraph& graph() { return *graph_; }
    double scale() const { return scale_; }
    void setScale(double scale) { scale_ = scale; }

    // Brings the tree up to date (pending re-renders, layout).
    void update() { graph_->update(); }
    // The current frame as an ARGB image of size × scale pixels; the caller destroys it.
    cairo_surface_t* renderImage();
    // Writes the current frame as PNG; false (with a console line) when the file cannot be written.
    bool writePNG(const std::filesystem::path& path);

    // Renders any graph at a scale.
    static cairo_surface_t* renderImage(const view::ViewGraph& graph, double scale);
    static bool writePNG(const view::ViewGraph& graph, double scale, const std::filesystem::path& path);

  private:
    std::unique_ptr<view::ViewGraph> graph_;
    double scale_;
};

}  // namespace platform::host
