// Day-chip labels in a pinned locale and time zone, one formatter per call.

#include <gtest/gtest.h>

#include "platform/core/Locale.h"
#include "platform/core/TimeZone.h"
#include "ui/CalendarChart.h"

using platform::core::Date;
using platform::core::Locale;
using platform::core::TimeZone;

TEST(CalendarChartTest, FormatsEachCallWithItsOwnPatternInTheDeviceLocaleAndZone) {
    TimeZone::setDefault(*TimeZone::named("Pacific/Auckland"));
    const CalendarChart chart;
    // 2024-03-04 23:30 UTC is Tuesday 5 March, 12:30 in Auckland.
    const Date date{1709595000};
    struct Case {
        const char* locale;
        const char* weekday;
    };
    for (const Case c : {Case{"en_US", "Tue"}, Case{"it_IT", "mar"}, Case{"de_DE", "Di."},
                         Case{"fr_FR", "mar."}, Case{"es_ES", "mar"}}) {
        Locale::setCurrent(Locale(c.locale));
        EXPECT_EQ(chart.formatDate(date, "dd"), "05") << c.locale;
        EXPECT_EQ(chart.formatDate(date, "EEE"), c.weekday) << c.locale;
        EXPECT_EQ(chart.formatDate(date, "dd"), "05")
            << c.locale;  // the earlier pattern leaves nothing behind
    }
    TimeZone::setDefault(TimeZone::gmt());
    EXPECT_EQ(chart.formatDate(date, "dd"), "04");
    Locale::setCurrent(std::nullopt);
    TimeZone::resetDefault();
}
