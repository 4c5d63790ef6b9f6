#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "storage/UserUnitsViewLocalDB.h"

// The measurement categories and their options: the one vocabulary that the
// backend, the local table `user_units_view`, the unit pages and every screen
// that shows a value share. Option ids are unique across categories.
enum class UnitCategory : std::int64_t {
    temperature = 1,
    pressure = 2,
    distance = 3,
    wind = 4,
    time = 5,
    precipitation = 6,
};

// Option ids, as the backend stores them.
namespace UnitOption {
constexpr std::int64_t celsius = 1, fahrenheit = 2, kelvin = 3;
constexpr std::int64_t millibar = 4, inchesOfMercury = 5, millimetresOfMercury = 6, hectopascal = 7,
                       kilopascal = 8, torr = 9;
constexpr std::int64_t kilometres = 10, miles = 11;
constexpr std::int64_t hours24 = 12, hours12 = 13;
constexpr std::int64_t millimetres = 14, inches = 15;
constexpr std::int64_t kmh = 16, mph = 17, metresPerSecond = 18, knots = 19, beaufort = 20;
}  // namespace UnitOption

// One option of a category and the string-table key of its name.
struct UnitOptionLabel {
    std::int64_t id;
    std::string_view labelKey;
};

// What the unit pages and readers need to know about one category.
struct UnitCategoryInfo {
    UnitCategory category;
    std::string_view comment;                  // the translators' comment of the label keys: "Pressure"
    std::string_view nameKey;                  // the category's row on the units page: "units_pressure"
    std::string_view titleKey;                 // the title of its choice page: "pressure_title"
    std::span<const UnitOptionLabel> options;  // in page order; the first is the default

    std::int64_t defaultOption() const { return options.front().id; }
    bool hasOption(std::int64_t id) const;
    // The label key of `id`, or the default option's when `id` is not one of this category's.
    std::string_view labelKey(std::int64_t id) const;
};

const UnitCategoryInfo& unitCategoryInfo(UnitCategory category);

// The active option of a category from the rows a unit operation handed out:
// the first row's option when it is one of the category's, else the
// category's default (no stored choice, the placeholder row, or an option of
// another category). Screens ask this instead of reading the rows themselves.
std::int64_t activeUnitOption(UnitCategory category, const std::vector<UserUnitsViewLocalDB>& rows);
