#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/DateFormatter.h"
#include "support/AppLanguage.h"

namespace {

using platform::core::Date;
using platform::core::DateFormatter;
using platform::core::Locale;
using platform::core::TimeZone;

Date utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    return Date{static_cast<double>(timegm(&tm))};
}

TimeZone zone(const char* id) {
    if (std::string(id) == "+05:30") return *TimeZone::fixed(5 * 3600 + 30 * 60);
    return *TimeZone::named(id);
}

DateFormatter formatter(const char* pattern, const char* zoneId, const char* locale = "en_US_POSIX") {
    DateFormatter f(pattern);
    f.setTimeZone(zone(zoneId));
    f.setLocale(Locale(locale));
    return f;
}

class DateFormatterTest : public ::testing::Test {
  protected:
    void TearDown() override {
        TimeZone::resetDefault();
        Locale::setCurrent(std::nullopt);
    }
};

struct FormatCase {
    const char* zone;
    const char* pattern;
    Date date;
    const char* text;
};

// 2026-01-15 18:05:09 UTC, a Thursday; 2026-07-01 00:30 UTC, a Wednesday.
const Date kJanuary = utc(2026, 1, 15, 18, 5, 9);
const Date kJuly = utc(2026, 7, 1, 0, 30);

const FormatCase kFormatCases[] = {
    {"UTC", "yyyy-MM-dd HH:mm", kJanuary, "2026-01-15 18:05"},
    {"UTC", "yyyy-MM-dd HH:mm:ss", kJanuary, "2026-01-15 18:05:09"},
    {"UTC", "yyyy-MM-dd", kJanuary, "2026-01-15"},
    {"UTC", "HH:mm", kJanuary, "18:05"},
    {"UTC", "H", kJuly, "0"},
    {"UTC", "hh:mm a", kJanuary, "06:05 PM"},
    {"UTC", "EEE", kJanuary, "Thu"},
    {"UTC", "E", kJuly, "Wed"},
    {"UTC", "d MMM", kJanuary, "15 Jan"},
    {"UTC", "dd", kJuly, "01"},
    {"UTC", "yyyy-MM-dd%20HH:mm", kJanuary, "2026-01-15%2018:05"},
    {"UTC", "'T'HH'h'", kJanuary, "T18h"},
    {"Europe/Rome", "yyyy-MM-dd HH:mm", kJanuary, "2026-01-15 19:05"},
    {"Europe/Rome", "yyyy-MM-dd HH:mm", kJuly, "2026-07-01 02:30"},
    {"Europe/Rome", "hh:mm a", kJuly, "02:30 AM"},
    {"Europe/Rome", "EEE", kJuly, "Wed"},
    {"America/New_York", "yyyy-MM-dd HH:mm", kJanuary, "2026-01-15 13:05"},
    {"America/New_York", "yyyy-MM-dd HH:mm", kJuly, "2026-06-30 20:30"},
    {"America/New_York", "EEE", kJuly, "Tue"},
    {"America/New_York", "H", kJanuary, "13"},
    {"+05:30", "yyyy-MM-dd HH:mm", kJanuary, "2026-01-15 23:35"},
    {"+05:30", "yyyy-MM-dd HH:mm", kJuly, "2026-07-01 06:00"},
    {"+05:30", "d MMM", utc(2026, 12, 31, 19), "1 Jan"},
};

TEST_F(DateFormatterTest, WritesPatternsInZones) {
    for (const auto& c : kFormatCases) {
        EXPECT_EQ(formatter(c.pattern, c.zone).string(c.date), c.text) << c.zone << " " << c.pattern;
    }
}

TEST_F(DateFormatterTest, ReadsBackWhatItWrites) {
    for (const auto& c : kFormatCases) {
        std::string pattern = c.pattern;
        if (pattern.find("yyyy") == std::string::npos || pattern.find("mm") == std::string::npos) continue;
        auto f = formatter(c.pattern, c.zone);
        auto parsed = f.date(c.text);
        ASSERT_TRUE(parsed) << c.zone << " " << c.text;
        // Seconds the pattern leaves out are lost.
        double expected = c.date.timeIntervalSince1970;
        if (pattern.find("ss") == std::string::npos) expected -= static_cast<long long>(expected) % 60;
        EXPECT_EQ(parsed->timeIntervalSince1970, expected) << c.zone << " " << c.text;
    }
}

TEST_F(DateFormatterTest, DayTextIsTheStartOfThatDayInTheZone) {
    EXPECT_EQ(formatter("yyyy-MM-dd", "UTC").date("2024-05-01"), utc(2024, 5, 1));
    EXPECT_EQ(formatter("yyyy-MM-dd", "Europe/Rome").date("2024-05-01"), utc(2024, 4, 30, 22));
    EXPECT_EQ(formatter("yyyy-MM-dd", "America/New_York").date("2024-05-01"), utc(2024, 5, 1, 4));
    EXPECT_EQ(formatter("yyyy-MM-dd", "+05:30").date("2024-05-01"), utc(2024, 4, 30, 18, 30));
}

TEST_F(DateFormatterTest, TimeTextsLandOnOneDay) {
    auto f = formatter("HH:mm", "Europe/Rome");
    auto sunrise = f.date("06:12");
    auto sunset = f.date("19:45");
    ASSERT_TRUE(sunrise && sunset);
    EXPECT_EQ(sunset->timeIntervalSince(*sunrise), 48780);
    EXPECT_EQ(f.date("22:30")->timeIntervalSince(*f.date("01:15")), 76500);
    EXPECT_EQ(f.string(*sunrise), "06:12");
    EXPECT_EQ(formatter("HH:mm", "UTC").date("00:00"), Date{0});
}

TEST_F(DateFormatterTest, StrictReadingRejects) {
    struct Case {
        const char* pattern;
        const char* text;
    };
    const Case cases[] = {
        {"yyyy-MM-dd", "2026-02-30"},
        {"yyyy-MM-dd", "2026-13-01"},
        {"yyyy-MM-dd", "2025-02-29"},
        {"yyyy-MM-dd", "05/01/2024"},
        {"yyyy-MM-dd", "2026-01-15x"},
        {"yyyy-MM-dd", "2026-01-15 "},
        {"yyyy-MM-dd", " 2026-01-15"},
        {"yyyy-MM-dd", "2026-01-15 10:00"},
        {"yyyy-MM-dd", "2026-01"},
        {"yyyy-MM-dd", ""},
        {"yyyy-MM-dd HH:mm:ss", "2024-05-01 10:00"},
        {"yyyy-MM-dd HH:mm", "2024-05-01T10:00"},
        {"yyyy-MM-dd HH:mm", "2024-05-01  10:00"},
        {"HH:mm", ""},
        {"HH:mm", "-1"},
        {"HH:mm", "24:00"},
        {"HH:mm", "12:60"},
        {"HH:mm", "12.30"},
        {"HH:mm", "12:30 PM"},
        {"hh:mm a", "13:30 PM"},
        {"EEE", "Thursdayy"},
        {"yyyy-MM-dd", "2026-01-1\t"},
        {"yyyy-MM-dd' 'HH", "2026-01-15 \n10"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatter(c.pattern, "UTC").date(c.text), std::nullopt)
            << c.pattern << " \"" << c.text << '"';
    }
    EXPECT_TRUE(formatter("yyyy-MM-dd", "UTC").date("2024-02-29"));
    EXPECT_EQ(formatter("hh:mm a", "UTC").date("01:30 PM"), Date{13.5 * 3600});
    EXPECT_EQ(formatter("yyyy-MM-dd", "UTC").date("2024-5-1"), std::nullopt);
    EXPECT_EQ(formatter("d MMM H", "UTC").date("5 Jan 7"), Date{4 * 86400 + 7 * 3600});
    EXPECT_EQ(formatter("d MMM H", "UTC").date("15 Jan 17"), Date{14 * 86400 + 17 * 3600});
    EXPECT_EQ(formatter("yyyy-MM-dd' 'HH", "UTC").date("2024-05-01 10"), utc(2024, 5, 1, 10));
}

TEST_F(DateFormatterTest, SkippedWallClockTimesDoNotRead) {
    // Clocks in Rome jump from 02:00 to 03:00 on 2026-03-29.
    auto rome = formatter("yyyy-MM-dd HH:mm", "Europe/Rome");
    EXPECT_EQ(rome.date("2026-03-29 02:30"), std::nullopt);
    EXPECT_EQ(rome.date("2026-03-29 03:00"), utc(2026, 3, 29, 1));
    EXPECT_EQ(rome.date("2026-03-29 01:59"), utc(2026, 3, 29, 0, 59));
    EXPECT_EQ(formatter("yyyy-MM-dd HH:mm", "UTC").date("2026-03-29 02:30"), utc(2026, 3, 29, 2, 30));
}

TEST_F(DateFormatterTest, WeekdayAndMonthNamesFollowTheLocale) {
    struct Case {
        const char* locale;
        const char* pattern;
        const char* text;
    };
    const Case cases[] = {
        {"en_US", "EEE", "Thu"},      {"it_IT", "EEE", "gio"},          {"it_IT", "d MMM", "15 gen"},
        {"en_US", "d MMM", "15 Jan"}, {"de_DE", "EEE", "Do."},          {"fr_FR", "EEE", "jeu."},
        {"es_ES", "EEE", "jue"},      {"en_US", "hh:mm a", "06:05 PM"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatter(c.pattern, "UTC", c.locale).string(kJanuary), c.text)
            << c.locale << " " << c.pattern;
    }
    // Italian weekday names of a whole week, from Sunday 2026-01-11.
    const char* italian[] = {"dom", "lun", "mar", "mer", "gio", "ven", "sab"};
    auto f = formatter("EEE", "UTC", "it_IT");
    for (int i = 0; i < 7; ++i) EXPECT_EQ(f.string(utc(2026, 1, 11 + i, 12)), italian[i]);
}

TEST_F(DateFormatterTest, NewFormattersTakeTheDeviceSettings) {
    TimeZone::setDefault(zone("Europe/Rome"));
    Locale::setCurrent(Locale("it_IT"));
    DateFormatter f("EEE d MMM HH:mm");
    EXPECT_EQ(f.timeZone().identifier(), "Europe/Rome");
    EXPECT_EQ(f.locale().identifier(), "it_IT");
    EXPECT_EQ(f.string(kJanuary), "gio 15 gen 19:05");
    EXPECT_EQ(f.dateFormat(), "EEE d MMM HH:mm");
}

// On a machine in C.UTF-8, weekday and month names are those of the app's language.
TEST_F(DateFormatterTest, NewFormattersWriteTheAppsLanguage) {
    TimeZone::setDefault(zone("UTC"));
    const std::pair<const char*, const char*> cases[] = {
        {"en", "Thu 15 January"},  {"it", "gio 15 gennaio"}, {"es", "jue 15 enero"},
        {"fr", "jeu. 15 janvier"}, {"de", "Do. 15 Januar"},
    };
    for (const auto& [language, text] : cases) {
        testing_support::AppLanguage app(language);
        EXPECT_EQ(DateFormatter("EEE d MMMM").string(kJanuary), text) << language;
    }
}

TEST_F(DateFormatterTest, ChangingSettingsAfterUse) {
    auto f = formatter("HH:mm", "UTC");
    EXPECT_EQ(f.string(kJanuary), "18:05");
    f.setTimeZone(zone("America/New_York"));
    EXPECT_EQ(f.string(kJanuary), "13:05");
    f.setDateFormat("EEE HH:mm");
    f.setLocale(Locale("it_IT"));
    EXPECT_EQ(f.string(kJanuary), "gio 13:05");

    DateFormatter copy = f;
    f.setTimeZone(zone("UTC"));
    EXPECT_EQ(copy.string(kJanuary), "gio 13:05");
    EXPECT_EQ(f.string(kJanuary), "gio 18:05");
    copy = f;
    EXPECT_EQ(copy.string(kJanuary), "gio 18:05");
}

TEST_F(DateFormatterTest, AFormatterMadeAgainWithTheSameSettingsBuildsNothing) {
    // A pattern no other test writes, so that the first formatter builds its own.
    const char* pattern = "'kept' HH:mm:ss";
    EXPECT_EQ(formatter(pattern, "Asia/Kathmandu").string(kJanuary), "kept 23:50:09");
    const auto built = DateFormatter::icuFormattersBuilt();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(formatter(pattern, "Asia/Kathmandu").string(kJanuary), "kept 23:50:09");
    EXPECT_EQ(DateFormatter::icuFormattersBuilt(), built) << "the kept ICU formatter is handed out again";

    // Two formatters alive at once each have one of their own.
    auto first = formatter(pattern, "Asia/Kathmandu");
    auto second = formatter(pattern, "Asia/Kathmandu");
    EXPECT_EQ(first.string(kJanuary), "kept 23:50:09");
    EXPECT_EQ(second.string(kJuly), "kept 06:15:00");
    EXPECT_EQ(DateFormatter::icuFormattersBuilt(), built + 1);
}

// A kept ICU formatter is handed out only for the settings it was built for: whatever was
// written before, every formatter writes its own pattern in its own locale and zone.
TEST_F(DateFormatterTest, KeptFormattersNeverWriteOtherSettings) {
    struct Case {
        const char* pattern;
        const char* zone;
        const char* locale;
        const char* text;
    };
    const Case cases[] = {
        {"EEE HH:mm", "UTC", "en_US", "Thu 18:05"},
        {"EEE HH:mm", "UTC", "it_IT", "gio 18:05"},
        {"EEE HH:mm", "America/New_York", "it_IT", "gio 13:05"},
        {"EEE HH:mm", "+05:30", "it_IT", "gio 23:35"},
        {"EEE hh:mm a", "+05:30", "it_IT", "gio 11:35 PM"},
        {"EEE HH:mm", "UTC", "de_DE", "Do. 18:05"},
        {"EEE HH:mm", "UTC", "en_US", "Thu 18:05"},
    };
    // Twice round, so that the second round finds every one of them kept.
    for (int round = 0; round < 2; ++round)
        for (const auto& c : cases)
            EXPECT_EQ(formatter(c.pattern, c.zone, c.locale).string(kJanuary), c.text)
                << c.pattern << " " << c.zone << " " << c.locale << " round " << round;
}

TEST_F(DateFormatterTest, NewFormattersFollowALanguageOrZoneChangedSinceTheLastOne) {
    TimeZone::setDefault(zone("Europe/Rome"));
    Locale::setCurrent(Locale("en_US"));
    EXPECT_EQ(DateFormatter("EEE HH:mm").string(kJanuary), "Thu 19:05");
    Locale::setCurrent(Locale("fr_FR"));
    EXPECT_EQ(DateFormatter("EEE HH:mm").string(kJanuary), "jeu. 19:05");
    TimeZone::setDefault(zone("America/New_York"));
    EXPECT_EQ(DateFormatter("EEE HH:mm").string(kJanuary), "jeu. 13:05");
    Locale::setCurrent(Locale("en_US"));
    TimeZone::setDefault(zone("Europe/Rome"));
    EXPECT_EQ(DateFormatter("EEE HH:mm").string(kJanuary), "Thu 19:05");

    // A formatter that moves to another zone after writing leaves the kept one as it was.
    auto moving = formatter("HH:mm", "UTC");
    EXPECT_EQ(moving.string(kJanuary), "18:05");
    moving.setTimeZone(zone("America/New_York"));
    EXPECT_EQ(moving.string(kJanuary), "13:05");
    moving = DateFormatter();  // gives the New York one back
    EXPECT_EQ(formatter("HH:mm", "UTC").string(kJanuary), "18:05");
    EXPECT_EQ(formatter("HH:mm", "America/New_York").string(kJanuary), "13:05");
}

// Formatters on several threads at once (the widget's timelines are built on threads of their
// own) each write their own settings.
TEST_F(DateFormatterTest, FormattersOnSeveralThreadsWriteTheirOwnSettings) {
    const std::pair<const char*, const char*> zones[] = {
        {"UTC", "18:05"}, {"Europe/Rome", "19:05"}, {"America/New_York", "13:05"}, {"+05:30", "23:35"}};
    std::vector<int> wrong(std::size(zones), 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < std::size(zones); ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i)
                if (formatter("HH:mm", zones[t].first).string(kJanuary) != zones[t].second) ++wrong[t];
        });
    for (auto& thread : threads) thread.join();
    for (std::size_t t = 0; t < std::size(zones); ++t) EXPECT_EQ(wrong[t], 0) << zones[t].first;
}

TEST_F(DateFormatterTest, FractionsOfSecondsAreDropped) {
    EXPECT_EQ(formatter("HH:mm:ss", "UTC").string(Date{59.999}), "00:00:59");
    EXPECT_EQ(formatter("yyyy-MM-dd HH:mm:ss", "UTC").string(Date{-0.5}), "1969-12-31 23:59:59");
}

}  // namespace
