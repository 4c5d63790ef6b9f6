#pragma once

#include <cairo.h>

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>

#include "platform/view/Geometry.h"

namespace platform::view {

class Path;
struct StrokeStyle;

// Pixels drawn once and reused. Rasterising curved outlines (rings, gauges, arcs, rounded
// cards) and rendering SVG pictures dominate the cost of a frame, yet the same outline at the
// same size is drawn again and again: on every frame, and on every card of a grid. This cache
// keeps the coverage (alpha) of each outline, and the rendering of each picture, as drawn at
// a device transform, and paints later draws through it. A kept raster is reused where the
// same shape lands on the same sub-pixel phase of the device grid (cards of a grid whose
// positions differ by whole pixels share one), so what shows is the pixels a direct draw
// gives, to the rounding of anti-aliasing.
//
// One cache for the program (the main thread's); it keeps at most `limit()` bytes, dropping
// the least recently used rasters first.
class RasterCache {
  public:
    static RasterCache& shared();

    // Strokes or fills `path` (user space of `cr`) with the current source of `cr`; the
    // current path of `cr` is left empty. `cached` false draws directly: under a curved clip
    // (rounded corners) cairo cuts each shape by the clip's outline as it draws it, which
    // anti-aliases otherwise than kept pixels masked by the clip.
    void stroke(cairo_t* cr, const Path& path, const StrokeStyle& style, bool antialias, bool cached = true);
    void fill(cairo_t* cr, const Path& path, bool evenOdd, bool antialias, bool cached = true);

    // Paints what `render` draws inside `bounds` (user space of `cr`): the pixels as they are
    // (`coverageOnly` false), or their coverage with the current source (true, a tinted
    // picture). `identity` names what `render` draws, together with the bounds.
    void paint(cairo_t* cr, const std::string& identity, const Rect& bounds, bool coverageOnly,
               const std::function<void(cairo_t*)>& render, bool cached = true);

    // Turns the cache off (every draw renders directly) or on again; tests compare both.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setLimit(std::size_t bytes);
    std::size_t limit() const { return limit_; }
    std::size_t bytes() const { return bytes_; }
    std::size_t count() const { return entries_.size(); }
    void clear();

    // The transform from the user space of `cr` to the pixels of its current target (group
    // surfaces included).
    static cairo_matrix_t deviceMatrix(cairo_t* cr);
    // Paints `pixels` with its top-left pixel on the pixel (x, y) of the target: a plain copy,
    // no resampling. As a mask of the current source when `mask` is true.
    static void paintAligned(cairo_t* cr, cairo_surface_t* pixels, int x, int y, bool mask);

  private:
    RasterCache() = default;
    ~RasterCache();

    struct Entry {
        cairo_surface_t* surface = nullptr;
        int x = 0, y = 0;  // the surface's top-left pixel, from the key's origin
        std::size_t bytes = 0;
        unsigned long long used = 0;
    };
    void paintPath(cairo_t* cr, const Path& path, const StrokeStyle* stroke, bool evenOdd, bool antialias,
                   bool cached);
    Entry* insert(std::string key, Entry entry);
    void evict(const Entry* keep = nullptr);

    std::unordered_map<std::string, Entry> entries_;
    std::size_t bytes_ = 0;
    std::size_t limit_ = 16u << 20;
    unsigned long long clock_ = 0;
    bool enabled_ = true;
};

}  // namespace platform::view
