#include "instruments/thermometer/ThermometerUnit.h"

#include <array>
#include <cmath>

#include "instruments/kit/HourlyChart.h"
#include "units/UnitCategory.h"
#include "units/UnitFormat.h"

namespace thermometer_unit {

namespace {

const std::array<Unit, 3> kUnits = {{
    {UnitOption::celsius, 0, 4, 0, 40},
    {UnitOption::fahrenheit, 32, 39, 32, 104},
    {UnitOption::kelvin, 273, 277, 273, 313},
}};

}  // namespace

const Unit& unit(std::int64_t option) {
    return unitEntry(kUnits, option);
}

double converted(double celsius, std::int64_t option) {
    return UnitFormat::temperature(celsius, option);
}

std::int64_t pointValue(double celsius, std::int64_t option) {
    return std::int64_t(std::trunc(converted(celsius, option)));
}

std::vector<std::optional<std::int64_t>> dayValues(const std::vector<ForecastDay>& forecast_days,
                                                   std::int64_t day, std::int64_t option) {
    std::vector<std::optional<std::int64_t>> values(hourly_chart::kHours);
    if (day < 0 || std::size_t(day) >= forecast_days.size() || !forecast_days[std::size_t(day)].hourly)
        return values;
    const auto& hourly = *forecast_days[std::size_t(day)].hourly;
    for (std::size_t h = 0; h < values.size() && h < hourly.size(); ++h)
        if (hourly[h].temperature && std::isfinite(*hourly[h].temperature))
            values[h] = pointValue(*hourly[h].temperature, option);
    return values;
}

}  // namespace thermometer_unit
