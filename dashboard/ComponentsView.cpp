#include "dashboard/ComponentsView.h"

#include <cmath>

#include "components/CardHeader.h"
#include "components/CardKind.h"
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

// The frame height the page grid gives a height class.
double classHeight(const ComponentsView& c, CardKind::Height height) {
    switch (height) {
        case CardKind::Height::sensors:
            return c.sensors_height;
        case CardKind::Height::instruments:
            return c.instruments_height;
        case CardKind::Height::currentObservations:
            return c.current_observations_height;
        case CardKind::Height::hourlyForecast:
            return c.forecast_hourly_height;
        case CardKind::Height::dailyForecast:
            return c.forecast_daily_height;
    }
    return 0;
}

// A kind with an edition drawing: both views take the same inputs.
template <typename Standard, typename Edition, typename Inputs>
View standardOrEdition(bool edition, const Inputs& inputs) {
    return edition ? View(Edition{inputs}) : View(Standard{inputs});
}

// The inputs of the simple and the complex current-observations cards, which are the same.
template <typename Card>
Card observations(const ComponentsView& c, const CardHeader& header, double offset) {
    auto card = header.tile<Card>();
    card.forecast_days = c.forecast_days;
    card.utc_offset = offset;
    card.is_day = c.is_day;
    card.current = c.temperature;
    card.perceived = c.feelslike;
    card.visibility = c.visibility;
    card.weather_code = c.weather_code;
    card.humidity = c.humidity;
    card.pressure = c.pressure;
    card.uv = c.uv_index;
    card.rain = c.precip;
    card.wind = c.wind_speed;
    card.degree = c.wind_degree;
    card.direction = c.wind_dir;
    return card;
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

const CardKind::Facts* ComponentsView::shownKind() const {
    const CardKind::Facts* kind = CardKind::factsOf(id_components);
    return kind && kind->takes(id_skin) ? kind : nullptr;
}

double ComponentsView::frameHeight() const {
    const CardKind::Facts* kind = shownKind();
    return kind ? classHeight(*this, kind->height) : 0;
}

View ComponentsView::cardContent() const {
    const CardKind::Facts* kind = shownKind();
    if (!kind) return EmptyView();
    return kindView(kind->isEdition(id_skin)).frame(std::nullopt, classHeight(*this, kind->height));
}

View ComponentsView::kindView(bool edition) const {
    const CardHeader header{.isWeatherLoaded = isWeatherLoaded,
                            .id = id,
                            .id_location = id_location,
                            .id_skin = id_skin,
                            .image = image_components,
                            .name = name_en_components};
    const double offset = offsetNumber();

    switch (id_components) {
        case CardKind::temperature: {
            auto tile = header.tile<SensorsTemperatureView>();
            tile.current = temperature;
            tile.perceived = feelslike;
            return tile;
        }
        case CardKind::barometer: {
            auto tile = header.tile<InstrumentsBarometerView>();
            tile.current = pressure;
            tile.forecast_days = forecast_days;
            tile.utc_offset = offset;
            return tile;
        }
        case CardKind::pressure: {
            auto tile = header.tile<SensorsPressureView>();
            tile.current = pressure;
            return tile;
        }
        case CardKind::humidity: {
            auto tile = header.tile<SensorsHumidityView>();
            tile.current = humidityText();
            return tile;
        }
        case CardKind::hygrometer: {
            auto tile = header.tile<hygrometer_tile::Inputs>();
            tile.current = humidity;
            tile.forecast_days = forecast_days;
            tile.utc_offset = offset;
            return standardOrEdition<InstrumentsHygrometerView, InstrumentsHygrometerOdrinView>(edition,
                                                                                                tile);
        }
        case CardKind::sky: {
            auto tile = header.tile<InstrumentsSkyView>();
            tile.current = temperature;
            tile.perceived = feelslike;
            tile.forecast_days = forecast_days;
            tile.utc_offset = offset;
            tile.is_day = is_day;
            tile.visibility = visibility;
            tile.weather_code = weather_code;
            tile.sunrise = sunrise;
            tile.sunset = sunset;
            return tile;
        }
        case CardKind::uvIndex: {
            auto tile = header.tile<SensorsUvView>();
            tile.current = uv_index;
            tile.unit = "uv";
            return tile;
        }
        case CardKind::sunrise: {
            auto tile = header.tile<SensorsSunriseView>();
            tile.current = sunrise;
            tile.unit = "";
            return tile;
        }
        case CardKind::sunset: {
            auto tile = header.tile<SensorsSunsetView>();
            tile.current = sunset;
            tile.unit = "";
            return tile;
        }
        case CardKind::thermometer: {
            auto tile = header.tile<InstrumentsThermometerView>();
            tile.current = temperature;
            tile.perceived = feelslike;
            tile.forecast_days = forecast_days;
            tile.utc_offset = offset;
            return tile;
        }
        case CardKind::uvMeter: {
            auto tile = header.tile<uv_meter_tile::Inputs>();
            tile.current = uv_index;
            tile.forecast_days = forecast_days;
            tile.utc_offset = offset;
            tile.sunrise = sunrise;
            tile.sunset = sunset;
            return standardOrEdition<InstrumentsUvMeterView, InstrumentsUvMeterTessorView>(edition, tile);
        }
        case CardKind::sun: {
            auto tile = header.tile<sun_tile::Inputs>();
            tile.sunrise = sunrise;
            tile.sunset = sunset;
            tile.solar_noon = solar_noon;
            tile.nadir = nadir;
            tile.utc_offset = offset;
            tile.localtime = localtime;
            tile.timezone_id = timezone_id;
            tile.lat = lat;
            tile.lon = lon;
            return standardOrEdition<InstrumentsSunView, InstrumentsSunSabrelView>(edition, tile);
        }
        case CardKind::moon: {
            auto tile = header.tile<InstrumentsMoonView>();
            tile.localtime = localtime;
            tile.utc_offset = offset;
            tile.moon_fraction = moon_fraction;
            tile.moon_phase = moon_phase;
            tile.moon_distance = moon_distance;
            tile.moon_rise = moon_rise;
            tile.moon_set = moon_set;
            tile.is_day = is_day;
            tile.lat = lat;
            tile.lon = lon;
            return tile;
        }
        case CardKind::wind: {
            auto tile = header.tile<SensorsWindView>();
            tile.current = wind_speed;
            tile.unit = "km/h";
            tile.direction = wind_dir;
            return tile;
        }
        case CardKind::rain: {
            auto tile = header.tile<SensorsRainView>();
            tile.current = precip;
            tile.unit = "mm";
            return tile;
        }
        case CardKind::anemometer: {
            auto tile = header.tile<anemometer_tile::Inputs>();
            tile.current = wind_speed;
            tile.degree = wind_degree;
            tile.direction = wind_dir;
            tile.forecast_days = forecast_days;
            tile.utc_offset = offset;
            return standardOrEdition<InstrumentsAnemometerView, InstrumentsAnemometerBrisalView>(edition,
                                                                                                 tile);
        }
        case CardKind::simpleObservations:
            return observations<CurrentObservationsSimpleView>(*this, header, offset);
        case CardKind::complexObservations:
            return observations<CurrentObservationsComplexView>(*this, header, offset);
        case CardKind::hourlyForecast: {
            auto tile = header.tile<ForecastHourlyView>();
            tile.is_day = is_day;
            tile.temperature = temperature;
            tile.weather_code = weather_code;
            tile.localtime = localtime;
            tile.sunrise = sunrise;
            tile.sunset = sunset;
            tile.forecast_days = forecast_days;
            return tile;
        }
        case CardKind::dailyForecast: {
            auto tile = header.tile<ForecastDailyView>();
            tile.is_day = is_day;
            tile.temperature = temperature;
            tile.localtime = localtime;
            tile.forecast_days = forecast_days;
            return tile;
        }
        case CardKind::pluviometer: {
            auto tile = header.tile<pluviometer_tile::Inputs>();
            tile.precip = precip;
            tile.forecast_days = forecast_days;
            tile.utc_offset = offset;
            return standardOrEdition<InstrumentsPluviometerView, InstrumentsPluviometerQuentaView>(edition,
                                                                                                   tile);
        }
        case CardKind::clock: {
            auto tile = header.tile<ClockView>();
            tile.utc_offset = offset;
            return tile;
        }
        case CardKind::twilight: {
            auto tile = header.tile<InstrumentsTwilightView>();
            tile.sunrise = sunrise;
            tile.sunset = sunset;
            tile.sunset_start = sunset_start;
            tile.dusk = dusk;
            tile.nautical_dusk = nautical_dusk;
            tile.night = night;
            tile.sunrise_end = sunrise_end;
            tile.down = down;
            tile.nautical_down = nautical_down;
            tile.night_end = night_end;
            tile.solar_noon = solar_noon;
            tile.nadir = nadir;
            tile.utc_offset = offset;
            tile.localtime = localtime;
            tile.timezone_id = timezone_id;
            tile.lat = lat;
            tile.lon = lon;
            return tile;
        }
        case CardKind::map: {
            auto tile = header.tile<MapsCurrentView>();
            tile.is_day = is_day;
            tile.utc_offset = offset;
            tile.lat = lat;
            tile.lon = lon;
            return tile;
        }
        case CardKind::visibility: {
            auto tile = header.tile<InstrumentsVisibilityView>();
            tile.is_day = is_day;
            tile.visibility = visibility;
            tile.forecast_days = forecast_days;
            tile.utc_offset = offset;
            return tile;
        }
        case CardKind::photography: {
            auto tile = header.tile<InstrumentsPhotographyView>();
            tile.golden_hour = golden_hour;
            tile.golden_hour_end = golden_hour_end;
            tile.sunrise = sunrise;
            tile.sunset = sunset;
            tile.down = down;
            tile.dusk = dusk;
            tile.solar_noon = solar_noon;
            tile.nadir = nadir;
            tile.utc_offset = utc_offset;  // the photography card takes the offset as its text
            tile.localtime = localtime;
            tile.timezone_id = timezone_id;
            return tile;
        }
        case CardKind::airQuality: {
            auto tile = header.tile<InstrumentsAirQualityView>();
            tile.is_day = is_day;
            tile.utc_offset = offset;
            tile.weatherapi_current_bulk_aqi_us_epa_index_arr = weatherapi_current_bulk_aqi_us_epa_index_arr;
            tile.weatherapi_current_bulk_aqi_gb_defra_index_arr =
                weatherapi_current_bulk_aqi_gb_defra_index_arr;
            return tile;
        }
        case CardKind::compass: {
            auto tile = header.tile<InstrumentsCompassView>();
            tile.is_location_current = location_current;
            tile.is_day = is_day;
            tile.utc_offset = offset;
            tile.lat = lat;
            tile.lon = lon;
            return tile;
        }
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
        return ForecastDays{
            ForecastDay{0.0, std::string(), 0, std::vector<Hourly>{hour}, 0.0, 0.0, 0.0, 0.0, 0}};
    }();
    return placeholder;
}

ComponentsView ComponentsView::sample() {
    ComponentsView card;
    card.id_components = CardKind::temperature;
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
