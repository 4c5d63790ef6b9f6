#include "instruments/forecast/ForecastUnits.h"

#include "instruments/kit/ClockTime.h"
#include "units/UnitCategory.h"
#include "units/UnitFormat.h"

namespace forecast_units {

std::int64_t temperatureUnit(const UnitRows& rows, std::int64_t current) {
    return chosenUnitOption(UnitCategory::temperature, rows).value_or(current);
}

bool is12h(const UnitRows& rows, bool current) {
    return clock_time::is12h(rows, current);
}

float converted(float celsius, std::int64_t unit) {
    return UnitFormat::temperature(celsius, unit);
}

std::optional<GaugeScale> gaugeScale(std::int64_t unit) {
    if (unit == UnitOption::celsius) return GaugeScale{0, 35};
    if (unit == UnitOption::fahrenheit) return GaugeScale{32, 95};
    if (unit == UnitOption::kelvin) return GaugeScale{273.15f, 308.15f};
    return std::nullopt;
}

}  // namespace forecast_units
