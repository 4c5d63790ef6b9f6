#include "widget/ForecastWidgetProvider.h"

#include "widget/TimelineWork.h"
#include "widget/WeatherAPIStruct.h"

namespace {

ForecastWeatherViewStruct viewRecord(const ForecastWeatherStruct& weather, std::string name,
                                     std::int64_t is_current_location, std::int64_t is_location_authorized) {
    return {std::move(name),
            WeatherAPIStruct::conditionIconName(weather.weather_code, weather.is_day),
            weather.temperature,
            WeatherAPIStruct::conditionDescription(weather.weather_code, weather.is_day),
            is_current_location,
            is_location_authorized,
            weather.forecast_today_max_temp,
            weather.forecast_today_min_temp,
            weather.is_network_error};
}

}  // namespace

ForecastEntry ForecastWidgetProvider::placeholder(const platform::widgetkit::TimelineProviderContext&) const {
    return {platform::core::Date::now(), sampleWeather()};
}

void ForecastWidgetProvider::getSnapshot(const ConfigurationIntent& configuration,
                                         const platform::widgetkit::TimelineProviderContext&,
                                         std::function<void(ForecastEntry)> completion) const {
    completion({platform::core::Date::now(), makeForecastSnapshotEntry(configuration, *locationManager)});
}

void ForecastWidgetProvider::getTimeline(
    const ConfigurationIntent& configuration, const platform::widgetkit::TimelineProviderContext&,
    std::function<void(platform::widgetkit::Timeline<ForecastEntry>)> completion) const {
    buildTimeline<ForecastEntry, ForecastWeatherViewStruct>(
        locationManager,
        [configuration](const LocationManager& manager, bool authorized) {
            return authorized ? makeForecastEntryAuthorized(configuration, manager)
                              : makeForecastEntryUnauthorized(configuration, manager);
        },
        std::move(completion));
}

ForecastWeatherViewStruct ForecastWidgetProvider::makeForecastSnapshotEntry(const ConfigurationIntent&,
                                                                            const LocationManager&) {
    return sampleWeather();
}

ForecastWeatherViewStruct ForecastWidgetProvider::makeForecastEntryAuthorized(
    const ConfigurationIntent& configuration, const LocationManager& locationManager) {
    return makeAuthorizedRecord<ForecastWeatherStruct, ForecastWeatherViewStruct>(
        configuration, locationManager, &WeatherAPIStruct::fetchForecastWeather, blankForecastWeather,
        networkErrorForecastWeather, viewRecord);
}

ForecastWeatherViewStruct ForecastWidgetProvider::makeForecastEntryUnauthorized(const ConfigurationIntent&,
                                                                                const LocationManager&) {
    const ForecastWeatherStruct blank = blankForecastWeather();
    return viewRecord(blank, blank.location_name, 0, 0);
}
