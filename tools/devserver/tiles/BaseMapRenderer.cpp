#include "tools/devserver/tiles/BaseMapRenderer.h"

#include <cairo.h>

#include <cmath>
#include <vector>

#include "tools/devserver/tiles/Coastlines.h"
#include "tools/devserver/tiles/PngEncoder.h"

namespace devserver {
namespace {

struct Palette {
    double sea[3], land[3], coast[3], grid[4];
};

constexpr Palette kLight{
    {0.667, 0.827, 0.875}, {0.949, 0.937, 0.914}, {0.55, 0.66, 0.72}, {0.4, 0.5, 0.6, 0.12}};
constexpr Palette kDark{
    {0.114, 0.157, 0.208}, {0.204, 0.227, 0.243}, {0.36, 0.42, 0.47}, {0.8, 0.85, 0.9, 0.08}};

using Point = std::pair<double, double>;

// Sutherland-Hodgman clipping of a ring to a square a little larger than the
// tile: cairo works in fixed point and cannot take the huge coordinates of
// deep zoom levels, and the clipped edges lie outside the visible tile.
std::vector<Point> clip(const std::vector<Point>& ring, double lo, double hi) {
    std::vector<Point> out = ring;
    for (int edge = 0; edge < 4 && !out.empty(); ++edge) {
        auto inside = [&](const Point& p) {
            switch (edge) {
                case 0:
                    return p.first >= lo;
                case 1:
                    return p.first <= hi;
                case 2:
                    return p.second >= lo;
                default:
                    return p.second <= hi;
            }
        };
        auto cut = [&](const Point& a, const Point& b) {
            double bound = (edge == 0 || edge == 2) ? lo : hi;
            if (edge < 2) {
                double t = (bound - a.first) / (b.first - a.first);
                return Point{bound, a.second + t * (b.second - a.second)};
            }
            double t = (bound - a.second) / (b.second - a.second);
            return Point{a.first + t * (b.first - a.first), bound};
        };
        std::vector<Point> in = std::move(out);
        out.clear();
        for (std::size_t i = 0; i < in.size(); ++i) {
            const Point& current = in[i];
            const Point& previous = in[(i + in.size() - 1) % in.size()];
            if (inside(current)) {
                if (!inside(previous)) out.push_back(cut(previous, current));
                out.push_back(current);
            } else if (inside(previous)) {
                out.push_back(cut(previous, current));
            }
        }
    }
    return out;
}

void tracePolygons(cairo_t* cr, const std::vector<Coastlines::Ring>& rings, const TileAddress& tile) {
    double world = TileAddress::kSize * std::ldexp(1.0, tile.z);
    double originX = static_cast<double>(tile.x) * TileAddress::kSize;
    double originY = static_cast<double>(tile.y) * TileAddress::kSize;
    for (const auto& ring : rings) {
        // The world repeats east and west; at low zoom a ring can show twice.
        for (int wrap = -1; wrap <= 1; ++wrap) {
            std::vector<Point> local;
            local.reserve(ring.size());
            for (const auto& [lon, lat] : ring)
                local.push_back({TileAddress::worldX(lon, tile.z) + wrap * world - originX,
                                 TileAddress::worldY(lat, tile.z) - originY});
            std::vector<Point> clipped = clip(local, -8.0, TileAddress::kSize + 8.0);
            if (clipped.size() < 3) continue;
            cairo_move_to(cr, clipped[0].first, clipped[0].second);
            for (std::size_t i = 1; i < clipped.size(); ++i)
                cairo_line_to(cr, clipped[i].first, clipped[i].second);
            cairo_close_path(cr);
        }
    }
}

}  // namespace

std::string BaseMapRenderer::png(const TileAddress& tile, bool dark) {
    const Palette& p = dark ? kDark : kLight;
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, TileAddress::kSize, TileAddress::kSize);
    cairo_t* cr = cairo_create(surface);

    cairo_set_source_rgb(cr, p.sea[0], p.sea[1], p.sea[2]);
    cairo_paint(cr);

    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    tracePolygons(cr, Coastlines::land(), tile);
    cairo_set_source_rgb(cr, p.land[0], p.land[1], p.land[2]);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, p.coast[0], p.coast[1], p.coast[2]);
    cairo_set_line_width(cr, tile.z < 3 ? 0.6 : 1.0);
    cairo_stroke(cr);

    tracePolygons(cr, Coastlines::inlandWater(), tile);
    cairo_set_source_rgb(cr, p.sea[0], p.sea[1], p.sea[2]);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, p.coast[0], p.coast[1], p.coast[2]);
    cairo_stroke(cr);

    // Graticule every 30 degrees at the coarse zooms, where it helps reading the map.
    if (tile.z <= 6) {
        cairo_set_source_rgba(cr, p.grid[0], p.grid[1], p.grid[2], p.grid[3]);
        cairo_set_line_width(cr, 1.0);
        double originX = static_cast<double>(tile.x) * TileAddress::kSize;
        double originY = static_cast<double>(tile.y) * TileAddress::kSize;
        for (int lon = -180; lon <= 180; lon += 30) {
            double x = TileAddress::worldX(lon, tile.z) - originX;
            if (x < -1 || x > TileAddress::kSize + 1) continue;
            cairo_move_to(cr, x, 0);
            cairo_line_to(cr, x, TileAddress::kSize);
        }
        for (int lat = -60; lat <= 60; lat += 30) {
            double y = TileAddress::worldY(lat, tile.z) - originY;
            if (y < -1 || y > TileAddress::kSize + 1) continue;
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, TileAddress::kSize, y);
        }
        cairo_stroke(cr);
    }

    cairo_destroy(cr);
    std::string bytes = PngEncoder::encode(surface);
    cairo_surface_destroy(surface);
    return bytes;
}

}  // namespace devserver
