#include "dashboard/ComponentsView.h"

#include <cmath>

#include "dashboard/CardKind.h"

#include "instruments/airquality/InstrumentsAirQualityView.h"
#include "instruments/anemometer/InstrumentsAnemometerBrisalView.h"
#include "instruments/anemometer/InstrumentsAnemometerView.h"
#include "instruments/barometer/InstrumentsBarometerView.h"
#include "instruments/clock/ClockView.h"
#include "instruments/compass/InstrumentsCompassView.h"
#include "instruments/forecast/ForecastDailyView.h"
#include "instruments/forecast/ForecastHourlyView.h"
#include "instruments/hygrometer/InstrumentsHygrometerOdrinView.h"
#include "instruments/hygrometer/InstrumentsHygrometerView.h"
#include "instruments/moon/InstrumentsMoonView.h"
#include "instruments/observations/CurrentObservationsComplexView.h"
#include "instruments/observations/CurrentObservationsSimpleView.h"
#include "instruments/photography/InstrumentsPhotographyView.h"
#include "instruments/pluviometer/InstrumentsPluviometerQuentaView.h"
#include "instruments/pluviometer/InstrumentsPluviometerView.h"
#include "instruments/sensors/SensorsHumidityView.h"
#include "instruments/sensors/SensorsPressureView.h"
#include "instruments/sensors/SensorsRainView.h"
#include "instruments/sensors/SensorsSunriseView.h"
#include "instruments/sensors/SensorsSunsetView.h"
#include "instruments/sensors/SensorsTemperatureView.h"
#include "instruments/sensors/SensorsUvView.h"
#include "instruments/sensors/SensorsWindView.h"
#include "instruments/sky/InstrumentsSkyView.h"
#include "instruments/sun/InstrumentsSunSabrelView.h"
#include "instruments/sun/InstrumentsSunView.h"
#include "instruments/thermometer/InstrumentsThermometerView.h"
#include "instruments/twilight/InstrumentsTwilightView.h"
#include "instruments/uvmeter/InstrumentsUvMeterTessorView.h"
#include "instruments/uvmeter/InstrumentsUvMeterView.h"
#include "instruments/visibility/InstrumentsVisibilityView.h"
#include "maps/MapsCurrentView.h"
#include "platform/core/NumberText.h"

using namespace platform::view;

namespace {

// The card's view at its class height; the width is the grid column's.
View framed(View card, double height) {
    return card.frame(std::nullopt, height);
}

// A kind with an edition drawing: both views take the same inputs.
template <typename Standard, typename Edition, typename Inputs>
View standardOrEdition(bool edition, const Inputs& inputs) {
    return edition ? View(Edition{inputs}) : View(Standard{inputs});
}

// The inputs of the simple and the complex current-observations cards, which are the same.
template <typename Card>
Card observations(const ComponentsView& c, double offset) {
    return Card{.id = c.id,
                .id_location = c.id_location,
                .id_skin = c.id_skin,
                .forecast_days = c.forecast_days,
                .utc_offset = offset,
                .isWeatherLoaded = c.isWeatherLoaded,
                .image = c.image_components,
                .name = c.name_en_components,
                .is_day = c.is_day,
                .current = c.temperature,
                .perceived = c.feelslike,
                .visibility = c.visibility,
                .weather_code = c.weather_code,
                .humidity = c.humidity,
                .pressure = c.pressure,
                .uv = c.uv_index,
                .rain = c.precip,
                .wind = c.wind_speed,
                .degree = c.wind_degree,
                .direction = c.wind_dir};
}

}  // namespace

double ComponentsView::offsetNumber() const {
    auto hours = platform::core::NumberText::parseDouble(utc_offset);
    return hours && std::isfinite(*hours) ? *hours : 0;
}

std::string ComponentsView::humidityText() const {
    return humidity + "%";
}

View ComponentsView::body() const {
    return VStack({cardContent()}).dynamicTypeSize(DynamicTypeSize::xSmall | DynamicTypeSize::xxxLarge);
}

View ComponentsView::cardContent() const {
    const std::string& image = image_components;
    const std::string& name = name_en_components;
    const double offset = offsetNumber();
    const bool loaded = isWeatherLoaded;
    // Kinds with an edition: the standard skin the standard view, `edition` the edition's,
    // anything else none.
    auto standardOr = [this](std::int64_t edition) {
        return id_skin == CardKind::standardSkin || id_skin == edition;
    };
    const bool standardOnly = id_skin == CardKind::standardSkin;

    switch (id_components) {
        case CardKind::temperature:
            return framed(SensorsTemperatureView{.isWeatherLoaded = loaded,
                                                 .image = image,
                                                 .name = name,
                                                 .current = temperature,
                                                 .perceived = feelslike},
                          sensors_height);
        case CardKind::barometer:
            if (!standardOnly) break;
            return framed(InstrumentsBarometerView{.isWeatherLoaded = loaded,
                                                   .id = id,
                                                   .id_location = id_location,
                                                   .id_skin = id_skin,
                                                   .image = image,
                                                   .name = name,
                                                   .current = pressure,
                                                   .forecast_days = forecast_days,
                                                   .utc_offset = offset},
                          instruments_height);
        case CardKind::pressure:
            return framed(
                SensorsPressureView{.isWeatherLoaded = loaded, .image = image, .name = name, .current = pressure},
                sensors_height);
        case CardKind::humidity:
            return framed(SensorsHumidityView{.isWeatherLoaded = loaded,
                                              .image = image,
                                              .name = name,
                                              .current = humidityText()},
                          sensors_height);
        case CardKind::hygrometer:
            if (!standardOr(CardKind::hygrometerEdition)) break;
            return framed(standardOrEdition<InstrumentsHygrometerView, InstrumentsHygrometerOdrinView>(
                              id_skin == CardKind::hygrometerEdition,
                              hygrometer_tile::Inputs{.isWeatherLoaded = loaded,
                                                      .id = id,
                                                      .id_location = id_location,
                                                      .id_skin = id_skin,
                                                      .image = image,
                                                      .name = name,
                                                      .current = humidity,
                                                      .forecast_days = forecast_days,
                                                      .utc_offset = offset}),
                          instruments_height);
        case CardKind::sky:
            return framed(InstrumentsSkyView{.isWeatherLoaded = loaded,
                                             .id = id,
                                             .id_location = id_location,
                                             .id_skin = id_skin,
                                             .current = temperature,
                                             .perceived = feelslike,
                                             .forecast_days = forecast_days,
                                             .utc_offset = offset,
                                             .image = image,
                                             .name = name,
                                             .is_day = is_day,
                                             .visibility = visibility,
                                             .weather_code = weather_code,
                                             .sunrise = sunrise,
                                             .sunset = sunset},
                          instruments_height);
        case CardKind::uvIndex:
            return framed(SensorsUvView{.isWeatherLoaded = loaded,
                                        .image = image,
                                        .name = name,
                                        .current = uv_index,
                                        .unit = "uv"},
                          sensors_height);
        case CardKind::sunrise:
            return framed(SensorsSunriseView{{.isWeatherLoaded = loaded,
                                              .image = image,
                                              .name = name,
                                              .current = sunrise,
                                              .unit = ""}},
                          sensors_height);
        case CardKind::sunset:
            return framed(SensorsSunsetView{{.isWeatherLoaded = loaded,
                                             .image = image,
                                             .name = name,
                                             .current = sunset,
                                             .unit = ""}},
                          sensors_height);
        case CardKind::thermometer:
            if (!standardOnly) break;
            return framed(InstrumentsThermometerView{.isWeatherLoaded = loaded,
                                                     .id = id,
                                                     .id_location = id_location,
                                                     .id_skin = id_skin,
                                                     .image = image,
                                                     .name = name,
                                                     .current = temperature,
                                                     .perceived = feelslike,
                                                     .forecast_days = forecast_days,
                                                     .utc_offset = offset},
                          instruments_height);
        case CardKind::uvMeter:
            if (!standardOr(CardKind::uvMeterEdition)) break;
            return framed(standardOrEdition<InstrumentsUvMeterView, InstrumentsUvMeterTessorView>(
                              id_skin == CardKind::uvMeterEdition,
                              uv_meter_tile::Inputs{.isWeatherLoaded = loaded,
                                                    .id = id,
                                                    .id_location = id_location,
                                                    .id_skin = id_skin,
                                                    .image = image,
                                                    .name = name,
                                                    .current = uv_index,
                                                    .forecast_days = forecast_days,
                                                    .utc_offset = offset,
                                                    .sunrise = sunrise,
                                                    .sunset = sunset}),
                          instruments_height);
        case CardKind::sun:
            if (!standardOr(CardKind::sunEdition)) break;
            return framed(standardOrEdition<InstrumentsSunView, InstrumentsSunSabrelView>(
                              id_skin == CardKind::sunEdition,
                              sun_tile::Inputs{.isWeatherLoaded = loaded,
                                               .id = id,
                                               .id_location = id_location,
                                               .id_skin = id_skin,
                                               .image = image,
                                               .name = name,
                                               .sunrise = sunrise,
                                               .sunset = sunset,
                                               .solar_noon = solar_noon,
                                               .nadir = nadir,
                                               .utc_offset = offset,
                                               .localtime = localtime,
                                               .timezone_id = timezone_id,
                                               .lat = lat,
                                               .lon = lon}),
                          instruments_height);
        case CardKind::moon:
            return framed(InstrumentsMoonView{.isWeatherLoaded = loaded,
                                              .image = image,
                                              .name = name,
                                              .localtime = localtime,
                                              .utc_offset = offset,
                                              .moon_fraction = moon_fraction,
                                              .moon_phase = moon_phase,
                                              .moon_distance = moon_distance,
                                              .moon_rise = moon_rise,
                                              .moon_set = moon_set,
                                              .is_day = is_day,
                                              .lat = lat,
                                              .lon = lon},
                          instruments_height);
        case CardKind::wind:
            return framed(SensorsWindView{.isWeatherLoaded = loaded,
                                          .image = image,
                                          .name = name,
                                          .current = wind_speed,
                                          .unit = "km/h",
                                          .direction = wind_dir},
                          sensors_height);
        case CardKind::rain:
            return framed(SensorsRainView{.isWeatherLoaded = loaded,
                                          .image = image,
                                          .name = name,
                                          .current = precip,
                                          .unit = "mm"},
                          sensors_height);
        case CardKind::anemometer:
            if (!standardOr(CardKind::anemometerEdition)) break;
            return framed(standardOrEdition<InstrumentsAnemometerView, InstrumentsAnemometerBrisalView>(
                              id_skin == CardKind::anemometerEdition,
                              anemometer_tile::Inputs{.isWeatherLoaded = loaded,
                                                      .id = id,
                                                      .id_location = id_location,
                                                      .id_skin = id_skin,
                                                      .image = image,
                                                      .name = name,
                                                      .current = wind_speed,
                                                      .degree = wind_degree,
                                                      .direction = wind_dir,
                                                      .forecast_days = forecast_days,
                                                      .utc_offset = offset}),
                          instruments_height);
        case CardKind::simpleObservations:
        case CardKind::complexObservations: {
            // The simple and the complex card take the same values.
            if (!standardOnly) break;
            return framed(id_components == CardKind::complexObservations
                              ? View(observations<CurrentObservationsComplexView>(*this, offset))
                              : View(observations<CurrentObservationsSimpleView>(*this, offset)),
                          current_observations_height);
        }
        case CardKind::hourlyForecast:
            return framed(ForecastHourlyView{.isWeatherLoaded = loaded,
                                             .image = image,
                                             .name = name,
                                             .is_day = is_day,
                                             .temperature = temperature,
                                             .weather_code = weather_code,
                                             .localtime = localtime,
                                             .sunrise = sunrise,
                                             .sunset = sunset,
                                             .forecast_days = forecast_days},
                          forecast_hourly_height);
        case CardKind::dailyForecast:
            return framed(ForecastDailyView{.isWeatherLoaded = loaded,
                                            .image = image,
                                            .name = name,
                                            .is_day = is_day,
                                            .temperature = temperature,
                                            .localtime = localtime,
                                            .forecast_days = forecast_days},
                          forecast_daily_height);
        case CardKind::pluviometer:
            if (!standardOr(CardKind::pluviometerEdition)) break;
            return framed(standardOrEdition<InstrumentsPluviometerView, InstrumentsPluviometerQuentaView>(
                              id_skin == CardKind::pluviometerEdition,
                              pluviometer_tile::Inputs{.isWeatherLoaded = loaded,
                                                       .id = id,
                                                       .id_location = id_location,
                                                       .id_skin = id_skin,
                                                       .image = image,
                                                       .name = name,
                                                       .precip = precip,
                                                       .forecast_days = forecast_days,
                                                       .utc_offset = offset}),
                          instruments_height);
        case CardKind::clock:
            return framed(ClockView{.isWeatherLoaded = loaded, .image = image, .name = name, .utc_offset = offset},
                          instruments_height);
        case CardKind::twilight:
            return framed(InstrumentsTwilightView{.isWeatherLoaded = loaded,
                                                  .image = image,
                                                  .name = name,
                                                  .sunrise = sunrise,
                                                  .sunset = sunset,
                                                  .sunset_start = sunset_start,
                                                  .dusk = dusk,
                                                  .nautical_dusk = nautical_dusk,
                                                  .night = night,
                                                  .sunrise_end = sunrise_end,
                                                  .down = down,
                                                  .nautical_down = nautical_down,
                                                  .night_end = night_end,
                                                  .solar_noon = solar_noon,
                                                  .nadir = nadir,
                                                  .utc_offset = offset,
                                                  .localtime = localtime,
                                                  .timezone_id = timezone_id,
                                                  .lat = lat,
                                                  .lon = lon},
                          instruments_height);
        case CardKind::map:
            return framed(MapsCurrentView{.isWeatherLoaded = loaded,
                                          .image = image,
                                          .name = name,
                                          .is_day = is_day,
                                          .utc_offset = offset,
                                          .lat = lat,
                                          .lon = lon},
                          current_observations_height);
        case CardKind::visibility:
            return framed(InstrumentsVisibilityView{.isWeatherLoaded = loaded,
                                                    .id = id,
                                                    .id_location = id_location,
                                                    .id_skin = id_skin,
                                                    .image = image,
                                                    .name = name,
                                                    .is_day = is_day,
                                                    .visibility = visibility,
                                                    .forecast_days = forecast_days,
                                                    .utc_offset = offset},
                          instruments_height);
        case CardKind::photography:
            // The photography card takes the offset as its text.
            return framed(InstrumentsPhotographyView{.isWeatherLoaded = loaded,
                                                     .image = image,
                                                     .name = name,
                                                     .golden_hour = golden_hour,
                                                     .golden_hour_end = golden_hour_end,
                                                     .sunrise = sunrise,
                                                     .sunset = sunset,
                                                     .down = down,
                                                     .dusk = dusk,
                                                     .solar_noon = solar_noon,
                                                     .nadir = nadir,
                                                     .utc_offset = utc_offset,
                                                     .localtime = localtime,
                                                     .timezone_id = timezone_id},
                          instruments_height);
        case CardKind::airQuality:
            return framed(InstrumentsAirQualityView{
                              .isWeatherLoaded = loaded,
                              .id = id,
                              .id_location = id_location,
                              .id_skin = id_skin,
                              .image = image,
                              .name = name,
                              .is_day = is_day,
                              .utc_offset = offset,
                              .weatherapi_current_bulk_aqi_us_epa_index_arr =
                                  weatherapi_current_bulk_aqi_us_epa_index_arr,
                              .weatherapi_current_bulk_aqi_gb_defra_index_arr =
                                  weatherapi_current_bulk_aqi_gb_defra_index_arr},
                          instruments_height);
        case CardKind::compass:
            return framed(InstrumentsCompassView{.isWeatherLoaded = loaded,
                                                 .id = id,
                                                 .id_location = id_location,
                                                 .is_location_current = location_current,
                                                 .id_skin = id_skin,
                                                 .image = image,
                                                 .name = name,
                                                 .is_day = is_day,
                                                 .utc_offset = offset,
                                                 .lat = lat,
                                                 .lon = lon},
                          instruments_height);
        default:
            break;
    }
    return EmptyView();
}

ForecastDays ComponentsView::placeholderForecast() {
    // Made once: every card waiting for its weather shares it.
    static const ForecastDays placeholder = [] {
    const Hourly hour{0,
                      0,
                      0,
                      0,
                      0,
                      0,
                      0,
                      0,
                      0,
                      0,
                      0,
                      0.0,
                      0.0,
                      0.0,
                      0,
                      0.0,
                      0.0,
                      0.0,
                      std::string(),
                      0,
                      0.0,
                      0,
                      0,
                      std::string(),
                      0.0,
                      0.0,
                      0.0};
    return ForecastDays{ForecastDay{0.0, std::string(), 0, std::vector<Hourly>{hour}, 0.0, 0.0, 0.0, 0.0, 0}};
    }();
    return placeholder;
}

ComponentsView ComponentsView::sample() {
    ComponentsView card;
    card.id_components = 1;
    card.image_components = "components_temperature.png";
    card.name_en_components = "Temperature";
    card.temperature = "20";
    card.feelslike = "10";
    card.humidity = "50";
    card.precip = "1";
    card.uv_index = "5";
    card.forecast_days = placeholderForecast();
    card.current_observations_height = 300;
    card.forecast_hourly_height = 150;
    card.forecast_daily_height = 320;
    card.instruments_height = 300;
    card.sensors_height = 150;
    return card;
}
