#pragma once

#include "instruments/barometer/InstrumentsBarometerInfoPressureView.h"
#include "instruments/hygrometer/InstrumentsHygrometerInfoHumidityView.h"
#include "instruments/thermometer/InstrumentsThermometerInfoTemperatureView.h"
#include "platform/view/Views.h"

// The pages a sensor tile opens: an about page of one section whose row opens the sensor's
// information page. Where an instrument measures the same quantity the sensor's pages are
// that instrument's, with its texts: one page serves both.
namespace sensor_pages {

// A form with one section headed by `headerKey` whose one row, labelled `rowKey`, opens
// `information` with the row's text as its title.
platform::view::View aboutPage(const char* headerKey, const char* rowKey, const char* comment,
                               platform::view::View information);

}  // namespace sensor_pages

using SensorsTemperatureInfoTemperatureView = InstrumentsThermometerInfoTemperatureView;
using SensorsPressureInfoPressureView = InstrumentsBarometerInfoPressureView;
using SensorsHumidityInfoHumidityView = InstrumentsHygrometerInfoHumidityView;

// The wind, rain and UV information pages, until the anemometer's, pluviometer's and UV
// meter's own serve them: the instrument's keys in the information page frame.
struct SensorsWindInfoWindView {
    platform::view::View body() const;
};
struct SensorsRainInfoRainView {
    platform::view::View body() const;
};
struct SensorsUvInfoUvView {
    platform::view::View body() const;
};

// The sunrise and sunset information pages: one titled paragraph each.
struct SensorsSunriseInfoSunriseView {
    platform::view::View body() const;
};
struct SensorsSunsetInfoSunsetView {
    platform::view::View body() const;
};

struct SensorsTemperatureDetailView {
    platform::view::View body() const;
};
struct SensorsPressureDetailView {
    platform::view::View body() const;
};
struct SensorsHumidityDetailView {
    platform::view::View body() const;
};
struct SensorsUvDetailView {
    platform::view::View body() const;
};
struct SensorsSunriseDetailView {
    platform::view::View body() const;
};
struct SensorsSunsetDetailView {
    platform::view::View body() const;
};
struct SensorsWindDetailView {
    platform::view::View body() const;
};
struct SensorsRainDetailView {
    platform::view::View body() const;
};
