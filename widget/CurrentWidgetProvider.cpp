#include "widget/CurrentWidgetProvider.h"

#include "widget/TimelineWork.h"
#include "widget/WeatherAPIStruct.h"

namespace {

CurrentWeatherViewStruct viewRecord(const CurrentWeatherStruct& weather, std::string name,
                                    std::int64_t is_current_location, std::int64_t is_location_authorized) {
    return {std::move(name),
            WeatherAPIStruct::conditionIconName(weather.weather_code, weather.is_day),
            weather.feelslike,
            weather.humidity,
            weather.precip,
            weather.pressure,
            weather.temperature,
            weather.uv_index,
            weather.visibility,
            weather.wind_degree,
            weather.wind_dir,
            weather.wind_speed,
            WeatherAPIStruct::conditionDescription(weather.weather_code, weather.is_day),
            is_current_location,
            is_location_authorized,
            weather.is_network_error};
}

}  // namespace

CurrentEntry CurrentWidgetProvider::placeholder(const platform::widgetkit::TimelineProviderContext&) const {
    return {platform::core::Date::now(), sampleCurrentWeather()};
}

void CurrentWidgetProvider::getSnapshot(const ConfigurationIntent& configuration,
                                        const platform::widgetkit::TimelineProviderContext&,
                                        std::function<void(CurrentEntry)> completion) const {
    completion({platform::core::Date::now(), makeCurrentSnapshotEntry(configuration, *locationManager)});
}

void CurrentWidgetProvider::getTimeline(
    const ConfigurationIntent& configuration, const platform::widgetkit::TimelineProviderContext&,
    std::function<void(platform::widgetkit::Timeline<CurrentEntry>)> completion) const {
    buildTimeline<CurrentEntry, CurrentWeatherViewStruct>(
        locationManager,
        [configuration](const LocationManager& manager, bool authorized) {
            return authorized ? makeCurrentEntryAuthorized(configuration, manager)
                              : makeCurrentEntryUnauthorized(configuration, manager);
        },
        std::move(completion));
}

CurrentWeatherViewStruct CurrentWidgetProvider::makeCurrentSnapshotEntry(const ConfigurationIntent&,
                                                                         const LocationManager&) {
    return sampleCurrentWeather();
}

CurrentWeatherViewStruct CurrentWidgetProvider::makeCurrentEntryAuthorized(
    const ConfigurationIntent& configuration, const LocationManager& locationManager) {
    return makeAuthorizedRecord<CurrentWeatherStruct, CurrentWeatherViewStruct>(
        configuration, locationManager, &WeatherAPIStruct::fetchCurrentWeather, blankCurrentWeather,
        networkErrorCurrentWeather, viewRecord);
}

CurrentWeatherViewStruct CurrentWidgetProvider::makeCurrentEntryUnauthorized(const ConfigurationIntent&,
                                                                             const LocationManager&) {
    const CurrentWeatherStruct blank = blankCurrentWeather();
    return viewRecord(blank, blank.location_name, 0, 0);
}
