#include "maps/WeatherMapViewController.h"

#include "platform/core/Console.h"
#include "platform/core/NumberText.h"
#include "platform/core/Settings.h"
#include "platform/core/UUID.h"

using namespace platform::map;

double WeatherMapViewController::coordinate(const std::string& text) {
    return platform::core::NumberText::parseDouble(text).value_or(0);
}

std::string WeatherMapViewController::newAnnotationId() {
    return platform::core::UUID().uuidString();
}
std::string WeatherMapViewController::newAnnotationManagerId() {
    return platform::core::UUID().uuidString().substr(0, 5);
}

std::string WeatherMapViewController::tileTemplate() const {
    using platform::core::Settings;
    return Settings::value("OPENWEATHERMAP_BASE_URL") + "/map/" + sourceId +
           "/{z}/{x}/{y}.png?appid=" + Settings::value("OPENWEATHERMAP_KEY");
}

void WeatherMapViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    MapInitOptions options;
    options.resourceOptions.accessToken = platform::core::Settings::value("MAP_TOKEN");
    const double latitude = coordinate(lat);
    const double longitude = coordinate(lon);
    options.cameraOptions = {.center = LocationCoordinate2D{latitude, longitude}, .zoom = 5.0};
    options.styleURI = member_.darkStyle ? StyleURI::dark() : StyleURI::light();
    mapView = std::make_shared<MapView>(view().bounds(), options);
    mapView->autoresizingMask = flexibleWidth | flexibleHeight;
    if (!member_.takesTouches) mapView->isUserInteractionEnabled = false;
    view().addSubview(mapView);
    std::weak_ptr<int> alive = alive_;
    mapView->map().onMapLoaded([this, alive] {
        if (!alive.lock()) return;
        addLocationMarker();
        addRasterTileLayer();
    });
}

void WeatherMapViewController::addRasterTileLayer() {
    if (!mapView) return;
    Style& style = mapView->map().style();
    RasterSource source;
    source.id = sourceId;
    source.tiles = {tileTemplate()};
    source.tileSize = 256;
    source.minzoom = 0;
    source.maxzoom = 22;
    RasterLayer layer(sourceId, sourceId);
    layer.rasterFadeDuration = 0;
    try {
        style.addSource(source);
        style.addLayer(layer);
    } catch (const StyleError& error) {
        platform::core::consoleLog("Failed to add the source or layer to style. Error: ",
                                   error.description());
    }
}

void WeatherMapViewController::addLocationMarker() {
    if (!mapView) return;
    CircleAnnotation marker(newAnnotationId(), {coordinate(lat), coordinate(lon)}, false, false);
    marker.circleColor = platform::view::Color::black();
    auto manager = mapView->annotations().makeCircleAnnotationManager(newAnnotationManagerId());
    manager->setAnnotations({marker});
}
