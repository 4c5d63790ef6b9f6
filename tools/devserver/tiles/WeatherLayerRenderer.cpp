#include "tools/devserver/tiles/WeatherLayerRenderer.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/devserver/tiles/PngEncoder.h"
#include "tools/devserver/weather/WeatherModel.h"

namespace devserver {
namespace {

constexpr int kCell = 8;                                  // pixels between samples
constexpr int kSamples = TileAddress::kSize / kCell + 1;  // per side

struct Rgba {
    double r, g, b, a;  // 0 ... 1, not premultiplied
};

struct Stop {
    double value;
    Rgba colour;
};

Rgba ramp(const std::vector<Stop>& stops, double value) {
    if (value <= stops.front().value) return stops.front().colour;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (value <= stops[i].value) {
            const Stop& a = stops[i - 1];
            const Stop& b = stops[i];
            double t = (value - a.value) / (b.value - a.value);
            return {a.colour.r + t * (b.colour.r - a.colour.r), a.colour.g + t * (b.colour.g - a.colour.g),
                    a.colour.b + t * (b.colour.b - a.colour.b), a.colour.a + t * (b.colour.a - a.colour.a)};
        }
    }
    return stops.back().colour;
}

const std::vector<Stop> kTemperature = {{-40, {0.51, 0.09, 0.57, 0.6}}, {-20, {0.19, 0.31, 1.0, 0.6}},
                                        {0, {0.13, 0.77, 0.91, 0.55}},  {10, {0.55, 0.87, 0.45, 0.55}},
                                        {20, {1.0, 0.94, 0.16, 0.55}},  {30, {0.99, 0.5, 0.08, 0.6}},
                                        {40, {0.78, 0.0, 0.0, 0.65}}};
const std::vector<Stop> kPressure = {{985, {0.0, 0.45, 1.0, 0.5}},
                                     {1000, {0.42, 0.74, 0.96, 0.45}},
                                     {1013, {0.55, 0.9, 0.78, 0.4}},
                                     {1025, {0.98, 0.76, 0.36, 0.45}},
                                     {1040, {0.94, 0.16, 0.12, 0.5}}};
const std::vector<Stop> kWind = {{5, {0.93, 0.93, 1.0, 0.0}},
                                 {15, {0.75, 0.6, 0.95, 0.35}},
                                 {30, {0.58, 0.35, 0.85, 0.6}},
                                 {50, {0.42, 0.13, 0.7, 0.8}}};
const std::vector<Stop> kPrecipitation = {{0.0, {0.47, 0.67, 1.0, 0.0}},
                                          {0.05, {0.47, 0.67, 1.0, 0.35}},
                                          {0.25, {0.25, 0.4, 0.95, 0.6}},
                                          {0.6, {0.3, 0.12, 0.75, 0.8}}};

double sample(WeatherLayerRenderer::Layer layer, double lat, double lon, long long t) {
    using Layer = WeatherLayerRenderer::Layer;
    switch (layer) {
        case Layer::Clouds:
            return WeatherModel::cloudiness(lat, lon, t);
        case Layer::Precipitation:
            return WeatherModel::rainPotential(lat, lon, t);
        case Layer::Temperature:
            return WeatherModel::hour(lat, lon, t).temperature;
        case Layer::Pressure:
            return WeatherModel::hour(lat, lon, t).pressure;
        case Layer::Wind:
            return WeatherModel::hour(lat, lon, t).windSpeed;
    }
    return 0;
}

Rgba colour(WeatherLayerRenderer::Layer layer, double value) {
    using Layer = WeatherLayerRenderer::Layer;
    switch (layer) {
        case Layer::Clouds: {
            double a = std::clamp((value - 0.25) / 0.75, 0.0, 1.0);
            return {0.96, 0.96, 0.97, 0.85 * a * a * (3 - 2 * a)};
        }
        case Layer::Precipitation:
            return ramp(kPrecipitation, value);
        case Layer::Temperature:
            return ramp(kTemperature, value);
        case Layer::Wind:
            return ramp(kWind, value);
        case Layer::Pressure: {
            Rgba c = ramp(kPressure, value);
            double toIsobar =
                std::fabs(value / 4.0 - std::round(value / 4.0)) * 4.0;  // hPa to the nearest line
            if (toIsobar < 0.25) c = {c.r * 0.55, c.g * 0.55, c.b * 0.6, std::min(1.0, c.a + 0.3)};
            return c;
        }
    }
    return {0, 0, 0, 0};
}

}  // namespace

std::optional<WeatherLayerRenderer::Layer> WeatherLayerRenderer::layerNamed(const std::string& name) {
    if (name == "clouds_new") return Layer::Clouds;
    if (name == "temp_new") return Layer::Temperature;
    if (name == "precipitation_new") return Layer::Precipitation;
    if (name == "pressure_new") return Layer::Pressure;
    if (name == "wind_new") return Layer::Wind;
    return std::nullopt;
}

std::string WeatherLayerRenderer::png(Layer layer, const TileAddress& tile, long long unixSeconds) {
    long long hour = unixSeconds - ((unixSeconds % 3600) + 3600) % 3600;  // one picture per hour
    std::array<double, kSamples * kSamples> grid{};
    for (int j = 0; j < kSamples; ++j) {
        double lat = tile.latitudeAt(j * kCell);
        for (int i = 0; i < kSamples; ++i)
            grid[j * kSamples + i] = sample(layer, lat, tile.longitudeAt(i * kCell), hour);
    }

    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, TileAddress::kSize, TileAddress::kSize);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int py = 0; py < TileAddress::kSize; ++py) {
        int j = py / kCell;
        double v = static_cast<double>(py % kCell) / kCell;
        auto* row = reinterpret_cast<std::uint32_t*>(data + py * stride);
        for (int px = 0; px < TileAddress::kSize; ++px) {
            int i = px / kCell;
            double u = static_cast<double>(px % kCell) / kCell;
            double top = grid[j * kSamples + i] * (1 - u) + grid[j * kSamples + i + 1] * u;
            double bottom = grid[(j + 1) * kSamples + i] * (1 - u) + grid[(j + 1) * kSamples + i + 1] * u;
            Rgba c = colour(layer, top * (1 - v) + bottom * v);
            auto channel = [&](double x) {
                return static_cast<std::uint32_t>(std::lround(std::clamp(x, 0.0, 1.0) * 255));
            };
            std::uint32_t a = channel(c.a);
            // Cairo keeps premultiplied alpha in native-endian 32-bit words.
            row[px] = (a << 24) | (channel(c.r * c.a) << 16) | (channel(c.g * c.a) << 8) | channel(c.b * c.a);
        }
    }
    cairo_surface_mark_dirty(surface);
    std::string bytes = PngEncoder::encode(surface);
    cairo_surface_destroy(surface);
    return bytes;
}

}  // namespace devserver
