#pragma once

#include <memory>
#include <string>

#include "maps/WeatherMapViewController.h"
#include "platform/map/ViewController.h"
#include "platform/view/View.h"

// The representable of a weather map controller: it makes the controller once with the
// place's coordinates as text, and passes nothing on afterwards.
template <typename Self, typename C>
struct WeatherMapRepresentable {
    using Controller = C;
    std::string lat;
    std::string lon;

    std::shared_ptr<C> makeUIViewController() const {
        auto controller = std::make_shared<C>();
        controller->lat = lat;
        controller->lon = lon;
        return controller;
    }
    void updateUIViewController(C&) const {}
    platform::view::View body() const {
        return platform::view::View(
            platform::map::ViewControllerRepresentation<Self>{static_cast<const Self&>(*this)});
    }
};

struct MapsCurrentCloudsView
    : WeatherMapRepresentable<MapsCurrentCloudsView, MapsCurrentCloudsViewController> {
    MapsCurrentCloudsView(std::string lat, std::string lon)
        : WeatherMapRepresentable{std::move(lat), std::move(lon)} {}
};
struct MapsCurrentTemperatureView
    : WeatherMapRepresentable<MapsCurrentTemperatureView, MapsCurrentTemperatureViewController> {
    MapsCurrentTemperatureView(std::string lat, std::string lon)
        : WeatherMapRepresentable{std::move(lat), std::move(lon)} {}
};
struct MapsCurrentPrecipitationView
    : WeatherMapRepresentable<MapsCurrentPrecipitationView, MapsCurrentPrecipitationViewController> {
    MapsCurrentPrecipitationView(std::string lat, std::string lon)
        : WeatherMapRepresentable{std::move(lat), std::move(lon)} {}
};
struct MapsCurrentPressureView
    : WeatherMapRepresentable<MapsCurrentPressureView, MapsCurrentPressureViewController> {
    MapsCurrentPressureView(std::string lat, std::string lon)
        : WeatherMapRepresentable{std::move(lat), std::move(lon)} {}
};
struct MapsCurrentWindView : WeatherMapRepresentable<MapsCurrentWindView, MapsCurrentWindViewController> {
    MapsCurrentWindView(std::string lat, std::string lon)
        : WeatherMapRepresentable{std::move(lat), std::move(lon)} {}
};
struct MapsCurrentCloudsDetailView
    : WeatherMapRepresentable<MapsCurrentCloudsDetailView, MapsCurrentCloudsDetailViewController> {
    MapsCurrentCloudsDetailView(std::string lat, std::string lon)
        : WeatherMapRepresentable{std::move(lat), std::move(lon)} {}
};
struct MapsCurrentTemperatureDetailView
    : WeatherMapRepresentable<MapsCurrentTemperatureDetailView, MapsCurrentTemperatureDetailViewController> {
    MapsCurrentTemperatureDetailView(std::string lat, std::string lon)
        : WeatherMapRepresentable{std::move(lat), std::move(lon)} {}
};
struct MapsCurrentPrecipitationDetailView
    : WeatherMapRepresentable<MapsCurrentPrecipitationDetailView,
                              MapsCurrentPrecipitationDetailViewController> {
    MapsCurrentPrecipitationDetailView(std::string lat, std::string lon)
        : WeatherMapRepresentable{std::move(lat), std::move(lon)} {}
};
struct MapsCurrentPressureDetailView
    : WeatherMapRepresentable<MapsCurrentPressureDetailView, MapsCurrentPressureDetailViewController> {
    MapsCurrentPressureDetailView(std::string lat, std::string lon)
        : WeatherMapRepresentable{std::move(lat), std::move(lon)} {}
};
struct MapsCurrentWindDetailView
    : WeatherMapRepresentable<MapsCurrentWindDetailView, MapsCurrentWindDetailViewController> {
    MapsCurrentWindDetailView(std::string lat, std::string lon)
        : WeatherMapRepresentable{std::move(lat), std::move(lon)} {}
};
