// The moon's phase rule and the texts the card and page make of the services' numbers.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/moon/MoonPhase.h"
#include "platform/view/LocalizedText.h"

namespace {

std::string phaseKey(int n) {
    return "weather_components_instruments_moon_phase_" + std::to_string(n);
}

class MoonPhaseTest : public instruments_testing::InstrumentTest {};

}  // namespace

TEST_F(MoonPhaseTest, EighthsOfTheCycleNameThePhaseAndOneIsTheNewMoonAgain) {
    struct Case {
        double phase;
        std::optional<int> key;
    };
    for (const Case c :
         {Case{0, 1}, Case{0.1249, 1}, Case{0.125, 2}, Case{0.25, 3}, Case{0.375, 4}, Case{0.5, 5},
          Case{0.625, 6}, Case{0.75, 7}, Case{0.875, 8}, Case{0.9999, 8}, Case{1, 1}, Case{1.2, std::nullopt},
          Case{-0.3, std::nullopt}, Case{std::numeric_limits<double>::infinity(), std::nullopt},
          Case{std::nan(""), std::nullopt}}) {
        SCOPED_TRACE(c.phase);
        const auto key = moon_phase::moonPhaseKey(c.phase);
        if (c.key)
            EXPECT_EQ(key, phaseKey(*c.key));
        else
            EXPECT_FALSE(key);
    }
}

TEST_F(MoonPhaseTest, APhaseOutsideTheCycleOrUnreadableHasNoNameAndRestsTheDiscAtTheNewMoon) {
    const std::string full = platform::view::localizedText(phaseKey(5));
    EXPECT_EQ(moon_phase::phaseName("0.5"), full);
    EXPECT_DOUBLE_EQ(moon_phase::discValue("0.5"), 0.5);
    for (const char* text : {"1.2", "-0.3", "-1", "", "half", "0,5"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(moon_phase::phaseName(text), "");
        EXPECT_DOUBLE_EQ(moon_phase::discValue(text), 0);
    }
}

TEST_F(MoonPhaseTest, TheIlluminationKeepsOneDecimalAndItsPercentSignWithoutAReading) {
    const std::string label =
        platform::view::localizedText("weather_components_instruments_moon_illumination");
    struct Case {
        const char* fraction;
        const char* card;  // after the label and a blank
        const char* page;
    };
    for (const Case c : {Case{"100", "100.0%", "100%"}, Case{"56.78", "56.8%", "56.78%"},
                         Case{"0.5", "0.5%", "0.5%"}, Case{"0", "0.0%", "0%"}, Case{"-1", "-%", "-%"},
                         Case{"", "-%", "-%"}, Case{"45%", "-%", "-%"}, Case{"100.5", "-%", "-%"}}) {
        SCOPED_TRACE(c.fraction);
        EXPECT_EQ(moon_phase::illuminationText(c.fraction), label + " " + c.card);
        EXPECT_EQ(moon_phase::percentText(c.fraction), c.page);
    }
}
