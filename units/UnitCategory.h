#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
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

// Reading the user's choice. A unit load hands out the rows of one category (see
// `UserUnitsViewModel`); only the first row counts, and every screen reads it through one of
// the two functions below, which differ in one case only:
//
//   - no rows, or the placeholder row (id 0) that stands for no stored choice: the category's
//     default (its first option);
//   - a stored row naming one of the category's options: that option;
//   - a stored row naming none (no option id, or an option of another category):
//     `activeUnitOption` takes the category's default; `chosenUnitOption` gives none.
//
// A screen that must show some unit takes the default: `activeUnitOption` (the unit pages, a
// card's value through `UserUnitsViewModel::activeUnit`). A screen that already shows a unit
// keeps the unit in effect where the load names none: `chosenUnitOption`, with the unit it
// shows as the fallback (the detail pages' charts and the clock rules: a page keeps its unit
// through a load that names none). A tile that reads its unit at each new value shows no unit
// text then (`chosenUnitOption` without a fallback: the barometer, anemometer and thermometer
// tiles, the sky's visibility, the moon's distance, the pluviometer's scale). The observation
// cards keep their own reading (`ObservationFormatting::choice`): their rain text tells the
// placeholder row from a stored choice of millimetres.
std::int64_t activeUnitOption(UnitCategory category, const std::vector<UserUnitsViewLocalDB>& rows);
std::optional<std::int64_t> chosenUnitOption(UnitCategory category,
                                             const std::vector<UserUnitsViewLocalDB>& rows);

// An instrument's unit table holds one entry per option, each with its `option` id, the
// category's default first. `unitEntry` is the entry of `option`, or the first for an option
// the table does not hold; `findUnitEntry` is none then.
template <typename Entry, std::size_t N>
const Entry* findUnitEntry(const std::array<Entry, N>& table, std::int64_t option) {
    for (const Entry& entry : table)
        if (entry.option == option) return &entry;
    return nullptr;
}
template <typename Entry, std::size_t N>
const Entry& unitEntry(const std::array<Entry, N>& table, std::int64_t option) {
    const Entry* entry = findUnitEntry(table, option);
    return entry ? *entry : table.front();
}
