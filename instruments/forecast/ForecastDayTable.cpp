#include "instruments/forecast/ForecastDayTable.h"

#include <algorithm>

#include "instruments/forecast/ForecastConditionIcons.h"
#include "instruments/forecast/ForecastUnits.h"
#include "instruments/forecast/LocalDateTime.h"
#include "instruments/observations/ObservationFormatting.h"
#include "state/LocalizedString.h"
#include "units/UnitCategory.h"

namespace {

constexpr const char* kWeekdayKeys[] = {
    "weather_components_forecast_daily_sunday",   "weather_components_forecast_daily_monday",
    "weather_components_forecast_daily_tuesday",  "weather_components_forecast_daily_wednesday",
    "weather_components_forecast_daily_thursday", "weather_components_forecast_daily_friday",
    "weather_components_forecast_daily_saturday",
};

// The day's icon from the codes of its hourly entries at positions `from` to 23.
std::string dayIcon(const ForecastDay& day, std::int64_t from) {
    std::vector<std::int64_t> codes;
    if (day.hourly) {
        const auto& hours = *day.hourly;
        for (std::size_t position = static_cast<std::size_t>(std::max<std::int64_t>(from, 0));
             position < hours.size() && position <= 23; ++position)
            codes.push_back(hours[position].weather_code.value_or(0));
    }
    const auto found = mostFrequentValue(codes);
    return forecastIconName(1, found ? found->first : 0);
}

std::string temperatureText(float value, std::int64_t unit) {
    return ObservationFormatting::print(unit == UnitOption::kelvin ? "%.0f" : "%.0f°", value);
}

}  // namespace

std::string ForecastDayTable::weekdayLabel(std::int64_t weekday) {
    if (weekday < 1 || weekday > 7) return "";
    return localizedString(kWeekdayKeys[weekday - 1], "WeatherView");
}

std::optional<ForecastDayTable> ForecastDayTable::make(std::string_view localtime,
                                                       const std::vector<ForecastDay>& forecast_days,
                                                       std::int64_t forecastDays, std::size_t rows,
                                                       std::int64_t unit, float currentTemperature) {
    if (forecastDays < 0 || forecast_days.size() != static_cast<std::size_t>(forecastDays))
        return std::nullopt;
    if (rows == 0 || rows > forecast_days.size()) return std::nullopt;
    const auto now = LocalDateTime::parse(localtime);
    if (!now) return std::nullopt;

    ForecastDayTable table;
    for (std::size_t k = 0; k < rows; ++k) {
        const ForecastDay& day = forecast_days[k];
        table.day_day.push_back(
            k == 0 ? localizedString("weather_components_forecast_daily_today", "WeatherView")
                   : weekdayLabel(now->addingDays(static_cast<std::int64_t>(k)).weekday()));
        table.day_icon.push_back(dayIcon(day, k == 0 ? now->hour() : 0));
        const float low = forecast_units::converted(static_cast<float>(day.mintemp.value_or(0)), unit);
        const float high = forecast_units::converted(static_cast<float>(day.maxtemp.value_or(0)), unit);
        table.day_min_temperature_float.push_back(low);
        table.day_max_temperature_float.push_back(high);
        table.day_min_temperature.push_back(temperatureText(low, unit));
        table.day_max_temperature.push_back(temperatureText(high, unit));
    }

    table.day_min_temperature_float_global = table.day_min_temperature_float.front();
    table.day_max_temperature_float_global = table.day_max_temperature_float.front();
    for (std::size_t k = 1; k < rows; ++k) {
        if (table.day_min_temperature_float[k] < table.day_min_temperature_float_global)
            table.day_min_temperature_float_global = table.day_min_temperature_float[k];
        if (table.day_max_temperature_float[k] > table.day_max_temperature_float_global)
            table.day_max_temperature_float_global = table.day_max_temperature_float[k];
    }
    for (std::size_t k = 0; k < rows; ++k)
        table.data.emplace_back(k == 0 ? std::optional<double>(currentTemperature) : std::nullopt,
                                table.day_min_temperature_float_global,
                                table.day_max_temperature_float_global, table.day_min_temperature_float[k],
                                table.day_max_temperature_float[k]);
    return table;
}
