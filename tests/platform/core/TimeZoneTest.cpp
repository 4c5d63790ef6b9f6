#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/core/TimeZone.h"

namespace {

using platform::core::Date;
using platform::core::TimeZone;

const Date kWinter{1768480200};  // 2026-01-15 12:30 UTC
const Date kSummer{1782864000};  // 2026-07-01 00:00 UTC

class TimeZoneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        if (tz) savedTz_ = tz;
    }
    void TearDown() override {
        if (savedTz_) {
            setenv("TZ", savedTz_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        TimeZone::resetDefault();
    }
    std::optional<std::string> savedTz_;
};

TEST_F(TimeZoneTest, NamedZonesFollowTheirRules) {
    struct Case {
        const char* id;
        int winter, summer;
    };
    const Case cases[] = {
        {"Europe/Rome", 3600, 7200},
        {"America/New_York", -18000, -14400},
        {"Asia/Kolkata", 19800, 19800},
        {"Australia/Sydney", 39600, 36000},
        {"UTC", 0, 0},
    };
    for (const auto& c : cases) {
        auto zone = TimeZone::named(c.id);
        ASSERT_TRUE(zone) << c.id;
        EXPECT_EQ(zone->identifier(), c.id);
        EXPECT_EQ(zone->secondsFromGMT(kWinter), c.winter) << c.id;
        EXPECT_EQ(zone->secondsFromGMT(kSummer), c.summer) << c.id;
    }
    EXPECT_FALSE(TimeZone::named("Europe/Rome")->isDaylightSavingTime(kWinter));
    EXPECT_TRUE(TimeZone::named("Europe/Rome")->isDaylightSavingTime(kSummer));
}

TEST_F(TimeZoneTest, UnknownNamesGiveNothing) {
    EXPECT_FALSE(TimeZone::named("Nowhere/Atlantis"));
    EXPECT_FALSE(TimeZone::named(""));
    EXPECT_FALSE(TimeZone::named("Etc/Unknown"));
}

TEST_F(TimeZoneTest, FixedOffsets) {
    const std::pair<int, const char*> cases[] = {
        {0, "GMT"},          {19800, "GMT+0530"},  {-14400, "GMT-0400"},
        {20700, "GMT+0545"}, {-34200, "GMT-0930"}, {18 * 3600, "GMT+1800"},
    };
    for (const auto& [seconds, id] : cases) {
        auto zone = TimeZone::fixed(seconds);
        ASSERT_TRUE(zone) << seconds;
        EXPECT_EQ(zone->identifier(), id);
        EXPECT_EQ(zone->secondsFromGMT(kWinter), seconds);
        EXPECT_EQ(zone->secondsFromGMT(kSummer), seconds);
        EXPECT_FALSE(zone->isDaylightSavingTime(kSummer));
    }
    EXPECT_FALSE(TimeZone::fixed(18 * 3600 + 1));
    EXPECT_FALSE(TimeZone::fixed(-19 * 3600));
    EXPECT_EQ(TimeZone::gmt().identifier(), "GMT");
    EXPECT_EQ(TimeZone().identifier(), "GMT");
}

TEST_F(TimeZoneTest, FromAbbreviation) {
    EXPECT_EQ(TimeZone::fromAbbreviation("UTC")->identifier(), "GMT");
    EXPECT_EQ(TimeZone::fromAbbreviation("GMT")->secondsFromGMT(kSummer), 0);
    EXPECT_EQ(TimeZone::fromAbbreviation("UTC+2")->identifier(), "GMT+0200");
    EXPECT_EQ(TimeZone::fromAbbreviation("GMT-03:30")->secondsFromGMT(kWinter), -12600);
    EXPECT_EQ(TimeZone::fromAbbreviation("CET")->secondsFromGMT(kSummer), 7200);
    EXPECT_FALSE(TimeZone::fromAbbreviation("XYZ"));
}

TEST_F(TimeZoneTest, Abbreviations) {
    auto york = TimeZone::named("America/New_York");
    EXPECT_EQ(york->abbreviation(kWinter), "EST");
    EXPECT_EQ(york->abbreviation(kSummer), "EDT");
    EXPECT_EQ(TimeZone::gmt().abbreviation(kWinter), "GMT");
    EXPECT_FALSE(TimeZone::named("Europe/Rome")->abbreviation(kWinter).empty());
}

TEST_F(TimeZoneTest, DeviceZoneFromTheEnvironment) {
    const std::pair<const char*, const char*> cases[] = {
        {"America/New_York", "America/New_York"},
        {":Europe/Rome", "Europe/Rome"},
        {"/usr/share/zoneinfo/Asia/Tokyo", "Asia/Tokyo"},
        {"UTC", "GMT"},
        {"Not/AZone", "GMT"},
    };
    for (const auto& [tz, expected] : cases) {
        setenv("TZ", tz, 1);
        EXPECT_EQ(TimeZone::device().identifier(), expected) << tz;
        EXPECT_EQ(TimeZone::current().identifier(), expected) << tz;
    }
}

TEST_F(TimeZoneTest, SetDefaultPinsTheCurrentZone) {
    setenv("TZ", "America/New_York", 1);
    TimeZone::setDefault(*TimeZone::named("Europe/Rome"));
    EXPECT_EQ(TimeZone::current().identifier(), "Europe/Rome");
    EXPECT_EQ(TimeZone::device().identifier(), "America/New_York");
    TimeZone::resetDefault();
    EXPECT_EQ(TimeZone::current().identifier(), "America/New_York");
}

TEST_F(TimeZoneTest, CopiesShareTheZone) {
    auto rome = *TimeZone::named("Europe/Rome");
    TimeZone copy = rome;
    EXPECT_EQ(copy, rome);
    EXPECT_EQ(copy.secondsFromGMT(kSummer), 7200);
    EXPECT_FALSE(copy == TimeZone::gmt());
}

}  // namespace
