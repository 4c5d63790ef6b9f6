#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "instruments/forecast/GaugeData.h"
#include "weather/ForecastDay.h"

// The rows of the daily forecast card (today and the next two days) and of the ten-day page
// (every day): a label, the day's icon, its lowest and highest temperature in the user's unit,
// and its gauge against the range of all the rows.
//
// - Labels: the localised "today", then the weekday of the local date plus k days.
// - Icons: the day flavour of the day's most frequent condition code, counting only the hourly
//   entries the day has (an entry without a code counts as code 0): today those from the
//   current local hour to 23, the other days those from 0 to 23. A day with none gets "0000".
// - Temperatures: `mintemp` and `maxtemp` (0 when absent), narrowed to single precision and
//   converted to the unit.
// - Gauges: every row carries the lowest minimum and the highest maximum of the rows; the first
//   row also the current temperature.
struct ForecastDayTable {
    std::vector<std::string> day_day;
    std::vector<std::string> day_icon;
    std::vector<float> day_min_temperature_float;
    std::vector<float> day_max_temperature_float;
    // The same temperatures as texts: "%.0f°", or "%.0f" in Kelvin.
    std::vector<std::string> day_min_temperature;
    std::vector<std::string> day_max_temperature;
    float day_min_temperature_float_global = 0;
    float day_max_temperature_float_global = 0;
    std::vector<GaugeData> data;

    // The first `rows` days of `forecast_days`, which must hold exactly `forecastDays` days
    // (the forecast-day count) and start at the day of `localtime`. Nothing when the count
    // differs, when `localtime` is not a "yyyy-MM-dd HH:mm" time, or when `rows` is 0 or more
    // than the days there are.
    static std::optional<ForecastDayTable> make(std::string_view localtime,
                                                const std::vector<ForecastDay>& forecast_days,
                                                std::int64_t forecastDays, std::size_t rows,
                                                std::int64_t unit, float currentTemperature);

    // The localised label of a weekday, 1 Sunday ... 7 Saturday.
    static std::string weekdayLabel(std::int64_t weekday);

    // A view's row fields of the same names: emptied (the two range values 0), or given the
    // table's values. The temperature texts only where the view keeps them.
    template <typename S>
    static void clear(S& state) {
        state.data = {};
        if constexpr (requires { state.day_min_temperature; }) {
            state.day_min_temperature = {};
            state.day_max_temperature = {};
        }
        state.day_min_temperature_float = {};
        state.day_max_temperature_float = {};
        state.day_min_temperature_float_global = 0;
        state.day_max_temperature_float_global = 0;
        state.day_day = {};
        state.day_icon = {};
    }
    template <typename S>
    void writeInto(S& state) && {
        state.day_day = std::move(day_day);
        state.day_icon = std::move(day_icon);
        if constexpr (requires { state.day_min_temperature; }) {
            state.day_min_temperature = std::move(day_min_temperature);
            state.day_max_temperature = std::move(day_max_temperature);
        }
        state.day_min_temperature_float = std::move(day_min_temperature_float);
        state.day_max_temperature_float = std::move(day_max_temperature_float);
        state.day_min_temperature_float_global = day_min_temperature_float_global;
        state.day_max_temperature_float_global = day_max_temperature_float_global;
        state.data = std::move(data);
    }
};
