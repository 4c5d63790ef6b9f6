// The default axes' label texts in the device's locale.
#include <gtest/gtest.h>

#include "platform/chart/AxisLabelFormatter.h"
#include "platform/core/Locale.h"
#include "platform/core/TimeZone.h"
#include "support/AppLanguage.h"

namespace {

using namespace platform::chart;
namespace core = platform::core;

TEST(AxisLabelFormatterTest, WritesHoursDaysAndNumbersAsTheLocaleDoes) {
    core::TimeZone::setDefault(core::TimeZone::gmt());
    const core::Date evening{1773100800 + 18 * 3600};  // 10 March 2026, 18:00 GMT
    struct Case {
        const char* locale;
        const char* midnight;
        const char* hour;
        const char* day;
        const char* number;
    };
    const Case cases[] = {
        {"en_US", "12\u202FAM", "6\u202FPM", "Mar 10", "1,013.5"},  // a narrow no-break space
        {"it_IT", "00", "18", "10 mar", "1.013,5"},
        {"de_DE", "00 Uhr", "18 Uhr", "10. März", "1.013,5"},
    };
    AxisLabelFormatter formatter;  // one formatter follows the locale as it changes
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        core::Locale::setCurrent(core::Locale(c.locale));
        EXPECT_EQ(formatter.hour(core::Date{1773100800}), c.midnight);
        EXPECT_EQ(formatter.hour(evening), c.hour);
        EXPECT_EQ(formatter.day(evening), c.day);
        EXPECT_EQ(formatter.number(1013.5, 1), c.number);
    }
    EXPECT_EQ(formatter.number(-0.0, 0), "0");
    core::Locale::setCurrent(std::nullopt);
    core::TimeZone::resetDefault();
}

// On a machine in C.UTF-8 the labels are written as the app's language writes them.
TEST(AxisLabelFormatterTest, FollowsTheAppsLanguage) {
    core::TimeZone::setDefault(core::TimeZone::gmt());
    const core::Date evening{1773100800 + 18 * 3600};  // 10 March 2026, 18:00 GMT
    struct Case {
        const char* language;
        const char* hour;
        const char* day;
        const char* number;
    };
    const Case cases[] = {
        {"en", "6\u202FPM", "Mar 10", "0.5"}, {"it", "18", "10 mar", "0,5"},
        {"es", "18", "10 mar", "0,5"},        {"fr", "18 h", "10 mars", "0,5"},
        {"de", "18 Uhr", "10. März", "0,5"},
    };
    AxisLabelFormatter formatter;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        testing_support::AppLanguage app(c.language);
        EXPECT_EQ(formatter.hour(evening), c.hour);
        EXPECT_EQ(formatter.day(evening), c.day);
        EXPECT_EQ(formatter.number(0.5, 1), c.number);
    }
    core::TimeZone::resetDefault();
}

}  // namespace
