#pragma once

#include "instruments/anemometer/InstrumentsAnemometerInfoWindView.h"
#include "instruments/barometer/InstrumentsBarometerInfoPressureView.h"
#include "instruments/hygrometer/InstrumentsHygrometerInfoHumidityView.h"
#include "instruments/pluviometer/InstrumentsPluviometerInfoRainView.h"
#include "instruments/thermometer/InstrumentsThermometerInfoTemperatureView.h"
#include "instruments/uvmeter/InstrumentsUvMeterInfoUvView.h"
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
using SensorsWindInfoWindView = InstrumentsAnemometerInfoWindView;
using SensorsRainInfoRainView = InstrumentsPluviometerInfoRainView;
using SensorsUvInfoUvView = InstrumentsUvMeterInfoUvView;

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
