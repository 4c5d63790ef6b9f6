// How the instruments read the dashboard's texts, and what counts as no reading.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "instruments/kit/InstrumentReading.h"
#include "platform/core/Locale.h"

namespace r = instrument_reading;

TEST(InstrumentReadingTest, ReadsDecimalNumbersTheServicesWriteWhateverTheRegion) {
    platform::core::Locale::setCurrent(platform::core::Locale("it_IT"));  // a comma region
    struct Case {
        const char* text;
        std::optional<double> number;
    };
    for (const Case c : {Case{"1013", 1013}, Case{"1013.25", 1013.25}, Case{"-1", -1}, Case{"+55", 55},
                         Case{"12.4", 12.4}, Case{"1e3", 1000}, Case{"0", 0}, Case{"", std::nullopt},
                         Case{"12,4", std::nullopt}, Case{"abc", std::nullopt}, Case{" 5", std::nullopt},
                         Case{"5 ", std::nullopt}, Case{"nan", std::nullopt}, Case{"inf", std::nullopt},
                         Case{"0x10", std::nullopt}, Case{"1e999", std::nullopt}, Case{"+", std::nullopt},
                         Case{"++1", std::nullopt}, Case{"-", std::nullopt}})
        EXPECT_EQ(r::number(c.text), c.number) << c.text;
    platform::core::Locale::setCurrent(std::nullopt);
}

TEST(InstrumentReadingTest, EachQuantityHasItsRange) {
    EXPECT_EQ(r::temperature("-1"), -1);  // a real temperature
    EXPECT_EQ(r::temperature("-273.15"), -273.15);
    EXPECT_EQ(r::temperature("-300"), std::nullopt);
    EXPECT_EQ(r::pressure("1013"), 1013);
    EXPECT_EQ(r::pressure("-1"), std::nullopt);  // the services' missing pressure
    EXPECT_EQ(r::pressure("0"), std::nullopt);
    EXPECT_EQ(r::humidity("0"), 0);
    EXPECT_EQ(r::humidity("100"), 100);
    EXPECT_EQ(r::humidity("40.5"), 40.5);
    EXPECT_EQ(r::humidity("101"), std::nullopt);
    EXPECT_EQ(r::humidity("-1"), std::nullopt);
}

TEST(InstrumentReadingTest, TheNoDataMarkTakesThePlaceOfTheNumberAndTheUnitStays) {
    EXPECT_EQ(r::withoutNumber("0 mBar"), "- mBar");
    EXPECT_EQ(r::withoutNumber("0.00 in"), "- in");
    EXPECT_EQ(r::withoutNumber("0°C"), "-°C");
    EXPECT_EQ(r::withoutNumber("273K"), "-K");
    EXPECT_EQ(r::withoutNumber(""), "");
    EXPECT_EQ(r::withoutNumber("km"), "km");
}
