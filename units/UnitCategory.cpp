#include "units/UnitCategory.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<UnitOptionLabel, 3> temperatureOptions = {{
    {UnitOption::celsius, "temperature_celsius"},
    {UnitOption::fahrenheit, "temperature_fahrenheit"},
    {UnitOption::kelvin, "temperature_kelvin"},
}};
constexpr std::array<UnitOptionLabel, 6> pressureOptions = {{
    {UnitOption::millibar, "pressure_millibar"},
    {UnitOption::inchesOfMercury, "pressure_inches_hg"},
    {UnitOption::millimetresOfMercury, "pressure_mm_hg"},
    {UnitOption::hectopascal, "pressure_ettopascal"},
    {UnitOption::kilopascal, "pressure_kilopascal"},
    {UnitOption::torr, "pressure_torr"},
}};
constexpr std::array<UnitOptionLabel, 2> distanceOptions = {{
    {UnitOption::kilometres, "distance_kilometers"},
    {UnitOption::miles, "distance_miles"},
}};
constexpr std::array<UnitOptionLabel, 5> windOptions = {{
    {UnitOption::kmh, "wind_kmh"},
    {UnitOption::mph, "wind_mph"},
    {UnitOption::metresPerSecond, "wind_ms"},
    {UnitOption::knots, "wind_knots"},
    {UnitOption::beaufort, "wind_beaufort"},
}};
constexpr std::array<UnitOptionLabel, 2> timeOptions = {{
    {UnitOption::hours24, "time_24h"},
    {UnitOption::hours12, "time_12h"},
}};
constexpr std::array<UnitOptionLabel, 2> precipitationOptions = {{
    {UnitOption::millimetres, "precipitation_metric"},
    {UnitOption::inches, "precipitation_inch"},
}};

const std::array<UnitCategoryInfo, 6> categories = {{
    {UnitCategory::temperature, "Temperature", "units_temperature", "temperature_title", temperatureOptions},
    {UnitCategory::pressure, "Pressure", "units_pressure", "pressure_title", pressureOptions},
    {UnitCategory::distance, "Distance", "units_distance", "distance_title", distanceOptions},
    {UnitCategory::wind, "Wind", "units_wind", "wind_title", windOptions},
    {UnitCategory::time, "Time", "units_time", "time_title", timeOptions},
    {UnitCategory::precipitation, "Precipitation", "units_precipitation", "precipitation_title",
     precipitationOptions},
}};

}  // namespace

bool UnitCategoryInfo::hasOption(std::int64_t id) const {
    return std::any_of(options.begin(), options.end(), [id](const UnitOptionLabel& o) { return o.id == id; });
}

std::string_view UnitCategoryInfo::labelKey(std::int64_t id) const {
    for (const UnitOptionLabel& option : options)
        if (option.id == id) return option.labelKey;
    return options.front().labelKey;
}

const UnitCategoryInfo& unitCategoryInfo(UnitCategory category) {
    return categories[static_cast<std::size_t>(category) - 1];
}

std::int64_t activeUnitOption(UnitCategory category, const std::vector<UserUnitsViewLocalDB>& rows) {
    return chosenUnitOption(category, rows).value_or(unitCategoryInfo(category).defaultOption());
}

std::optional<std::int64_t> chosenUnitOption(UnitCategory category,
                                             const std::vector<UserUnitsViewLocalDB>& rows) {
    const UnitCategoryInfo& info = unitCategoryInfo(category);
    if (rows.empty()) return info.defaultOption();
    const UserUnitsViewLocalDB& first = rows.front();
    if (first.id && *first.id == 0) return info.defaultOption();
    if (first.units_id && info.hasOption(*first.units_id)) return *first.units_id;
    return std::nullopt;
}
