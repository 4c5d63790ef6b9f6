#pragma once

#include <cairo.h>

#include <vector>

#include "platform/view/Geometry.h"

typedef struct _GdkSnapshot GdkSnapshot;
typedef struct _GskRenderNode GskRenderNode;

namespace platform::host {

// The window's picture as it is handed to GTK: the kept pixels of the drawing (the view graph's
// frame) as a stack of render nodes kept from frame to frame. A frame that drew a small area anew
// puts one node over the others with the pixels of that area; the nodes beneath stay the very
// same ones, so GTK's comparison of the new frame's nodes with the last damages, and sends to
// the display, only that area. An area drawn anew that meets an earlier one's node replaces it
// with one node over both; a frame that drew most of the window anew (a scroll, a new size)
// starts the stack again from one node of the whole window. Each node replaces the pixels
// beneath it, as the whole picture did, transparent ones included.
class FrameLayers {
  public:
    FrameLayers() = default;
    ~FrameLayers();
    FrameLayers(const FrameLayers&) = delete;
    FrameLayers& operator=(const FrameLayers&) = delete;

    // After a frame drew `drawn` (in points) anew into `pixels` (the window's `size` in points
    // at `scale`, device pixels).
    void update(cairo_surface_t* pixels, double scale, view::Size size, const std::vector<view::Rect>& drawn);
    // Appends the stack, back to front.
    void appendTo(GdkSnapshot* snapshot) const;
    // The nodes of the stack and the areas they show, in points.
    std::size_t count() const { return layers_.size(); }
    std::vector<view::Rect> areas() const;

    // A new stack starts once a frame draws more than this share of the window anew, or the stack
    // would hold more nodes than `kMaxLayers`.
    static constexpr double kWholeShare = 0.5;
    static constexpr std::size_t kMaxLayers = 16;

  private:
    struct Layer {
        GskRenderNode* node;         // null while a frame's areas are being placed
        cairo_rectangle_int_t area;  // points
    };
    // A node with the pixels of `area`.
    static GskRenderNode* layerOf(cairo_surface_t* pixels, double scale, const cairo_rectangle_int_t& area);
    void clear();

    std::vector<Layer> layers_;  // back to front; the first shows the whole window
    double scale_ = 0;
    view::Size size_;
};

}  // namespace platform::host
