#include "location/CompassHeading.h"

#include "state/LocalizedString.h"

using platform::sensors::Device;
using platform::sensors::LocationClient;

CompassHeading::CompassHeading() {
    locationManager = std::make_unique<LocationClient>();
    locationManager->setDelegate(
        {nullptr, nullptr, [this](const platform::sensors::Heading& h) { updateHeading(h); }});
    setup();
}

void CompassHeading::setDegrees(double value) {
    degrees_ = value;
    objectWillChange.send();
}

void CompassHeading::setOrientation(std::string value) {
    orientation_ = std::move(value);
    objectWillChange.send();
}

void CompassHeading::setup() {
    locationManager->requestWhenInUseAuthorization();
    if (!LocationClient::headingAvailable()) return;
    locationManager->startUpdatingLocation();
    locationManager->startUpdatingHeading();
}

std::optional<int> CompassHeading::sector(double h) {
    if (h < 0 || h > 360) return std::nullopt;
    if (h <= 22.5 || h > 337.5) return 0;
    const double bounds[] = {67.5, 112.5, 157.5, 202.5, 247.5, 292.5, 337.5};
    for (int k = 0; k < 7; ++k)
        if (h <= bounds[k]) return k + 1;
    return std::nullopt;
}

std::optional<int> CompassHeading::shift(Idiom idiom, DeviceOrientation orientation) {
    if (idiom == Idiom::pad) {
        switch (orientation) {
            case DeviceOrientation::landscapeLeft:
                return 4;
            case DeviceOrientation::landscapeRight:
                return 0;
            case DeviceOrientation::portrait:
                return 2;
            case DeviceOrientation::portraitUpsideDown:
                return 6;
            default:
                return std::nullopt;
        }
    }
    if (orientation == DeviceOrientation::landscapeLeft) return 2;
    if (orientation == DeviceOrientation::landscapeRight) return 6;
    return 0;
}

const char* CompassHeading::pointKey(int point) {
    static const char* const keys[] = {
        "weather_components_instruments_compass_n", "weather_components_instruments_compass_ne",
        "weather_components_instruments_compass_e", "weather_components_instruments_compass_se",
        "weather_components_instruments_compass_s", "weather_components_instruments_compass_sw",
        "weather_components_instruments_compass_w", "weather_components_instruments_compass_nw",
    };
    return keys[((point % 8) + 8) % 8];
}

void CompassHeading::updateHeading(const platform::sensors::Heading& heading) {
    setDegrees(-heading.magneticHeading);
    const double h = -degrees_;
    const auto k = sector(h);
    const auto s = shift(Device::userInterfaceIdiom(), Device::orientation());
    if (!s) return setOrientation(" ");
    if (!k) return;
    setOrientation(localizedString(pointKey(*k + *s), "WeatherView"));
}
