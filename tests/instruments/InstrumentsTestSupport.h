#pragma once

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Locale.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/TimeZone.h"
#include "platform/view/Snapshot.h"
#include "platform/view/testing/Scene.h"
#include "state/LayoutSettings.h"
#include "storage/DatabaseViewModel.h"
#include "storage/LocalDatabase.h"
#include "storage/UserUnitsViewLocalDB.h"
#include "support/DevserverFixture.h"
#include "support/TempHome.h"
#include "units/UnitsTestSupport.h"
#include "units/UserUnitsTable.h"
#include "units/UserUnitsViewModel.h"
#include "weather/ForecastDay.h"

// What the instruments' tests share.
namespace instruments_testing {

// One unit row as the local table holds it: a stored row (id other than 0) choosing `unitsId`,
// or with `id` 0 the default row a load hands over when nothing is stored.
inline UserUnitsViewLocalDB unitRow(std::int64_t id, std::int64_t unitId, std::int64_t unitsId) {
    UserUnitsViewLocalDB row = UserUnitsViewLocalDB::placeholder();
    row.id = id;
    row.unit_id = unitId;
    row.units_id = unitsId;
    return row;
}

// The rows a load hands over: the default row, or one stored row naming `unitsId`.
inline UnitRows defaultRows() {
    return {UserUnitsViewLocalDB::placeholder()};
}
inline UnitRows chosen(std::int64_t unitsId) {
    return {unitRow(7, 0, unitsId)};
}

// Stores the user's choices in the local unit table, replacing what it held: one row per
// (category, option) pair.
inline void storeUnits(const std::vector<std::pair<std::int64_t, std::int64_t>>& choices) {
    DatabaseViewModel tables;  // creates the tables
    auto db = LocalDatabase::open();
    if (!db) return;
    std::vector<UserUnitsViewLocalDB> rows;
    std::int64_t id = 1;
    for (const auto& [category, option] : choices) rows.push_back(unitRow(id++, category, option));
    UserUnitsTable::rewrite(*db, rows);
}

// Where the instruments' tests write their PNGs for people to look at: view-snapshots/instruments/.
inline std::string snapshotPath(const std::string& name) {
    const auto folder = std::filesystem::path(STRATOVANE_BINARY_DIR) / "view-snapshots" / "instruments";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return (folder / name).string();
}

// The colour drawn at a point of the scene, at scale 1: red, green, blue, alpha, 0 to 255.
struct Pixel {
    unsigned red = 0, green = 0, blue = 0, alpha = 0;
};
inline Pixel pixelAt(const platform::view::testing::Scene& scene, platform::view::Point point) {
    cairo_surface_t* image =
        platform::view::renderImage(const_cast<platform::view::testing::Scene&>(scene).graph(), 1);
    cairo_surface_flush(image);
    const int x = int(point.x), y = int(point.y);
    Pixel pixel;
    if (x >= 0 && y >= 0 && x < cairo_image_surface_get_width(image) &&
        y < cairo_image_surface_get_height(image)) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(image) +
                                                                 y * cairo_image_surface_get_stride(image));
        const std::uint32_t argb = row[x];
        pixel = {(argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, argb >> 24};
    }
    cairo_surface_destroy(image);
    return pixel;
}

// 10 March 2026, 10:20 GMT: the tests' present moment.
inline constexpr double kNow = 1773138000;

// Each test: its own home with the tables, the text size the app starts with, a manual main
// queue, the clock pinned, the device in GMT and en_US; all of it undone afterwards. `Base` is
// the suite it stands on (one with a devserver, say).
template <typename Base = ::testing::Test>
class InstrumentTestOn : public Base {
  protected:
    InstrumentTestOn() {
        LayoutSettings().storeStartingValuesWhereMissing();
        platform::core::Clock::pin(platform::core::Date{kNow});
        platform::core::TimeZone::setDefault(platform::core::TimeZone::gmt());
        platform::core::Locale::setCurrent(platform::core::Locale("en_US"));
    }
    ~InstrumentTestOn() override {
        platform::core::Clock::unpin();
        platform::core::TimeZone::resetDefault();
        platform::core::Locale::setCurrent(std::nullopt);
    }

    // The user's choice in one unit category (1 temperature, 2 pressure ...).
    static void storeUnit(std::int64_t unitId, std::int64_t unitsId) {
        units_testing::storeUnitRows({units_testing::unitRow(unitId * 10, unitId, unitsId)});
    }

    testing_support::TempHome home;
    DatabaseViewModel tables;
    std::shared_ptr<platform::core::ManualMainQueue> queue = platform::core::ManualMainQueue::installNew();
};
using InstrumentTest = InstrumentTestOn<>;

// The devserver's next reply of `path` comes 400 ms late: what a page shows meanwhile can be seen.
inline void delayNextReply(testing_support::DevserverFixture& devserver, const std::string& path) {
    testing_support::DevserverFault slow;
    slow.path = path;
    slow.delayMs = 400;
    slow.count = 1;
    ASSERT_TRUE(devserver.setFault(slow));
}

// Taps day chip `i`, first scrolling the strip so that the chip is on screen.
inline void tapChip(platform::view::testing::Scene& scene, int i) {
    const std::string id = "day_chip_" + std::to_string(i);
    const platform::view::Node* chip = scene.findIdentifier(id);
    ASSERT_TRUE(chip) << id;
    const platform::view::Node* strip = chip->parent();
    while (strip && strip->element().typeName() != "ScrollView") strip = strip->parent();
    ASSERT_TRUE(strip);
    const auto frame = scene.frameOf(chip);
    const auto visible = strip->frame();
    // `scroll` moves the content's offset by the amount.
    if (frame.maxX() > visible.maxX()) scene.scroll(strip, {frame.maxX() - visible.maxX() + 20, 0});
    if (frame.minX() < visible.minX()) scene.scroll(strip, {frame.minX() - visible.minX() - 20, 0});
    scene.tap(scene.findIdentifier(id));
}

// A forecast day dated `date` whose hour h is `fill(h)`.
inline ForecastDay forecastDay(const std::string& date, int hours,
                               const std::function<void(int, Hourly&)>& fill) {
    ForecastDay day;
    day.date = date;
    std::vector<Hourly> hourly(std::size_t(hours > 0 ? hours : 0));
    for (int h = 0; h < hours; ++h) fill(h, hourly[std::size_t(h)]);
    day.hourly = std::move(hourly);
    return day;
}

// Ten days from 10 March 2026, every hour of day d with `fill(d, h)`.
inline std::vector<ForecastDay> tenDays(const std::function<void(int, int, Hourly&)>& fill) {
    std::vector<ForecastDay> days;
    for (int d = 0; d < 10; ++d) {
        const std::string date = "2026-03-" + std::to_string(10 + d);
        days.push_back(forecastDay(date, 24, [&](int h, Hourly& hour) { fill(d, h, hour); }));
    }
    return days;
}

}  // namespace instruments_testing
