#pragma once

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/map/MapEngine.h"
#include "platform/map/MapView.h"

namespace map_test_support {

// The PNG's path under <build>/map-snapshots/.
inline std::string snapshot(const std::string& name) {
    const auto dir = std::filesystem::path(STRATOVANE_BINARY_DIR) / "map-snapshots";
    std::filesystem::create_directories(dir);
    return (dir / (name + ".png")).string();
}

// A map drawn at `scale` into an image, read back in points.
class MapImage {
  public:
    MapImage(platform::map::MapView& view, double scale = 2) : scale_(scale) {
        const auto size = view.frame().size;
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(size.width * scale),
                                              int(size.height * scale));
        cairo_t* cr = cairo_create(surface_);
        cairo_scale(cr, scale, scale);
        view.draw(cr, {0, 0}, scale);
        cairo_destroy(cr);
        cairo_surface_flush(surface_);
    }
    ~MapImage() { cairo_surface_destroy(surface_); }
    MapImage(const MapImage&) = delete;
    MapImage& operator=(const MapImage&) = delete;

    struct RGB {
        int r, g, b;
    };
    RGB at(double x, double y) const {
        const unsigned char* data = cairo_image_surface_get_data(surface_);
        const int stride = cairo_image_surface_get_stride(surface_);
        const auto p =
            *reinterpret_cast<const std::uint32_t*>(data + int(y * scale_) * stride + int(x * scale_) * 4);
        return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
    }
    void write(const std::string& name) const {
        cairo_surface_write_to_png(surface_, snapshot(name).c_str());
    }

  private:
    cairo_surface_t* surface_;
    double scale_;
};

// Whether every tile a layer's source shows now is in memory or has failed to load.
inline bool layerSettled(platform::map::MapView& view, const std::string& sourceId) {
    const auto* source = view.map().style().rasterSource(sourceId);
    if (!source) return false;
    for (const auto& tile : view.visibleTiles(*source)) {
        const auto url = platform::map::MapView::tileURL(*source, tile);
        if (!platform::map::MapEngine::current().tileInMemory(url) &&
            platform::map::TileCache::shared().isLoading(url))
            return false;
    }
    return true;
}

}  // namespace map_test_support
