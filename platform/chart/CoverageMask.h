#pragma once

#include <cairo.h>

#include <vector>

#include "platform/view/Geometry.h"

namespace platform::chart {

// What a line or an area of a series covers, rasterised by hand in an alpha mask on the
// device's pixels, then painted through with any cairo source. For the chart's long series
// this is several times quicker than cairo's general rasteriser, with the same look: the line
// is the union of round-ended pieces (a round-capped, round-joined stroke), the area the region
// between a curve that runs forward in x and a horizontal baseline.
class CoverageMask {
  public:
    // A mask over `bounds` (user space of `cr`), grown to whole device pixels. Its pixels live
    // in `scratch`, which the caller keeps between masks: all zero before and after.
    CoverageMask(cairo_t* cr, const view::Rect& bounds, std::vector<unsigned char>& scratch);
    ~CoverageMask();
    CoverageMask(const CoverageMask&) = delete;
    CoverageMask& operator=(const CoverageMask&) = delete;

    // False when the mask cannot stand for the drawing: the context is rotated or skewed, or
    // the bounds are empty. Draw with cairo instead.
    bool usable() const { return surface_ != nullptr; }

    // A line of `width` points through the points (user space), round at its ends and joins.
    void addLine(const std::vector<view::Point>& points, double width);
    // The region between the polyline (x never decreasing) and the horizontal line y = baseline.
    void addArea(const std::vector<view::Point>& points, double baseline);

    // Paints the current source of `cr` through the mask, column by column over the rows each
    // column covers.
    void paint(cairo_t* cr);

    // What the mask covers, as rectangles of whole device pixels (columns of up to 64 pixels
    // over the rows they cover), in the device space of the mask's context.
    struct Tile {
        int x, y, width, height;
    };
    std::vector<Tile> tiles() const;

  private:
    view::Point toDevice(view::Point p) const;
    void coverRows(int column, int from, int to);

    std::vector<unsigned char>* scratch_ = nullptr;
    cairo_surface_t* surface_ = nullptr;
    unsigned char* data_ = nullptr;
    int stride_ = 0;
    int x0_ = 0, y0_ = 0, width_ = 0, height_ = 0;  // in device pixels
    double scaleX_ = 1, scaleY_ = 1, offsetX_ = 0, offsetY_ = 0;
    std::vector<int> top_, bottom_;  // rows each column covers, for painting
};

}  // namespace platform::chart
