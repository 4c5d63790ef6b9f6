#include "maps/MapsCurrentLayer.h"

#include "maps/WeatherMapViews.h"
#include "platform/view/Views.h"

namespace {

constexpr MapsCurrentLayer kLayers[MapsCurrentLayer::count] = {
    {"clouds_new", "maps_current_layer_clouds", "cloud"},
    {"temp_new", "maps_current_layer_temperature", "thermometer.medium"},
    {"precipitation_new", "maps_current_layer_precipitation", "cloud.rain"},
    {"pressure_new", "maps_current_layer_pressure", "barometer"},
    {"wind_new", "maps_current_layer_wind", "wind"},
};

}  // namespace

std::optional<MapsCurrentLayer> MapsCurrentLayer::at(std::int64_t index) {
    if (index < 0 || index >= count) return std::nullopt;
    return kLayers[index];
}

platform::view::View MapsCurrentLayer::cardMap(std::int64_t index, const std::string& lat,
                                               const std::string& lon) {
    using platform::view::View;
    switch (index) {
        case 0:
            return View(MapsCurrentCloudsView(lat, lon));
        case 1:
            return View(MapsCurrentTemperatureView(lat, lon));
        case 2:
            return View(MapsCurrentPrecipitationView(lat, lon));
        case 3:
            return View(MapsCurrentPressureView(lat, lon));
        case 4:
            return View(MapsCurrentWindView(lat, lon));
        default:
            return platform::view::EmptyView();
    }
}

platform::view::View MapsCurrentLayer::detailMap(std::int64_t index, const std::string& lat,
                                                 const std::string& lon) {
    using platform::view::View;
    switch (index) {
        case 0:
            return View(MapsCurrentCloudsDetailView(lat, lon));
        case 1:
            return View(MapsCurrentTemperatureDetailView(lat, lon));
        case 2:
            return View(MapsCurrentPrecipitationDetailView(lat, lon));
        case 3:
            return View(MapsCurrentPressureDetailView(lat, lon));
        case 4:
            return View(MapsCurrentWindDetailView(lat, lon));
        default:
            return platform::view::EmptyView();
    }
}
