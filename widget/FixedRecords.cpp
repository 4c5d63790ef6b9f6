// The fixed records of the widget: samples, blank records and transfer-failure records.
#include "widget/CurrentWeatherStruct.h"
#include "widget/CurrentWeatherViewStruct.h"
#include "widget/ForecastWeatherStruct.h"
#include "widget/ForecastWeatherViewStruct.h"

ForecastWeatherViewStruct sampleWeather() {
    return {"Rome", "1000_day", 30, "Clear", 1, 1, 35, 25, 0};
}

CurrentWeatherViewStruct sampleCurrentWeather() {
    return {"Rome", "1000_day", 32, 80, 0.0, 5, 30, 7, 10, 90, "E", 20, "Clear", 1, 1, 0};
}

CurrentWeatherStruct blankCurrentWeather() {
    return {1, 0, 0, 0, 0.0, 0, 0, 0, 0, 0, "", 0, "-", "-", 0};
}

CurrentWeatherStruct networkErrorCurrentWeather() {
    CurrentWeatherStruct record = blankCurrentWeather();
    record.is_network_error = 1;
    return record;
}

ForecastWeatherStruct blankForecastWeather() {
    return {1, 0, 0, "-", "-", 0, 0, 0};
}

ForecastWeatherStruct networkErrorForecastWeather() {
    ForecastWeatherStruct record = blankForecastWeather();
    record.is_network_error = 1;
    return record;
}
