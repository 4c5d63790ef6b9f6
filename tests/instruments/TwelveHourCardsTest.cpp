// The cards that show times, on the 12-hour clock in every language: each time stays whole on its
// line, beside its day period, and nothing is cut short or broken inside a word.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/clock/ClockView.h"
#include "instruments/kit/ClockTime.h"
#include "instruments/photography/InstrumentsPhotographyView.h"
#include "instruments/sun/InstrumentsSunSabrelView.h"
#include "instruments/sun/InstrumentsSunView.h"
#include "platform/core/Locale.h"
#include "platform/core/Localization.h"
#include "platform/view/TextMeasure.h"
#include "state/LayoutSettings.h"
#include "support/WholeTexts.h"

namespace view = platform::view;
using platform::view::testing::Scene;

namespace {

class TwelveHourCardsTest : public instruments_testing::InstrumentTest {
  protected:
    void TearDown() override { platform::core::Localization::shared().setLanguage(""); }

    // The tests' clock reads 10:20 UTC: the photography card at 06:05 and 20:05 there.
    static view::View photography(const std::string& offset) {
        return view::View(InstrumentsPhotographyView{true, "", "", "19:10", "07:10", "06:30", "20:00",
                                                     "06:00", "20:30", "12:30", "00:30", offset,
                                                     "2026-03-10 10:20", "Europe/Rome"});
    }
    template <typename Tile>
    static view::View sun() {
        return view::View(Tile{true, 1, 2, 0, "", "", "07:41", "18:52", "12:00", "00:00", 1,
                               "2026-03-10 08:00", "Europe/Rome", "41.9", "12.5"});
    }
};

// The texts of the scene whose lines break inside a time with its day period, each with its
// lines in brackets.
std::vector<std::string> timesBrokenAcrossLines(const Scene& scene) {
    const std::string am = clock_time::text(7 * 60, true).substr(6),
                      pm = clock_time::text(19 * 60, true).substr(6);
    std::vector<std::string> broken;
    for (const view::Node* node : scene.findAll("Text")) {
        const auto info = view::textLayoutOf(*node);
        if (!info || info->lines.size() < 2) continue;
        std::string whole;
        std::vector<std::size_t> breaks;
        for (const std::string& line : info->lines) {
            if (!whole.empty()) breaks.push_back(whole.size());
            whole += line;
        }
        bool inside = false;
        for (const std::string& period : {am, pm}) {
            for (std::size_t at = whole.find(period); at != std::string::npos;
                 at = whole.find(period, at + 1)) {
                // "07:41" and the blank before the period.
                const std::size_t first = at >= 6 ? at - 6 : 0, end = at + period.size();
                for (const std::size_t b : breaks) inside |= b > first && b < end;
            }
        }
        if (!inside) continue;
        std::string shown;
        for (const std::string& line : info->lines) shown += "[" + line + "]";
        broken.push_back(shown);
    }
    return broken;
}

}  // namespace

TEST_F(TwelveHourCardsTest, EveryTimeStaysWholeInEveryLanguage) {
    instruments_testing::storeUnits({{5, 13}});
    struct Card {
        const char* name;
        view::View view;
    };
    const Card cards[] = {{"photography-morning", photography("-4.25")},
                          {"photography-evening", photography("9.75")},
                          {"sun", sun<InstrumentsSunView>()},
                          {"sun-sabrel", sun<InstrumentsSunSabrelView>()},
                          {"clock", view::View(ClockView{true, "", "", 9.4})}};
    for (const char* language : {"en", "it", "es", "fr", "de"}) {
        platform::core::Localization::shared().setLanguage(language);
        platform::core::Locale::setCurrent(platform::core::Locale(language));
        for (const Card& card : cards) {
            SCOPED_TRACE(std::string(card.name) + " in " + language);
            platform::core::ManualMainQueue::installNew();
            Scene scene(card.view.frame(175, 320), view::Size{175, 320});
            scene.runUntilIdle();
            scene.runAnimations();
            EXPECT_EQ(timesBrokenAcrossLines(scene), std::vector<std::string>{});
            EXPECT_EQ(testing_support::brokenTexts(scene), std::vector<std::string>{});
            scene.writePNG(instruments_testing::snapshotPath(std::string("twelve-hour-") + card.name + "-" +
                                                             language + ".png"));
        }
    }
}

// The clock's time with seconds is the widest: at the largest text step it shrinks onto its one
// line rather than breaking before its day period or running past the card.
TEST_F(TwelveHourCardsTest, TheClocksTimeStaysOnOneLineAtTheLargestTextStep) {
    instruments_testing::storeUnits({{5, 13}});
    {
        LayoutSettings settings;
        settings.fontSystemTextSize = false;
        settings.fontSliderValue = 6;
    }
    for (const char* language : {"en", "it", "es", "fr", "de"}) {
        platform::core::Localization::shared().setLanguage(language);
        platform::core::Locale::setCurrent(platform::core::Locale(language));
        SCOPED_TRACE(language);
        platform::core::ManualMainQueue::installNew();
        Scene scene(view::View(ClockView{true, "", "", 9.4}).frame(175, 320), view::Size{175, 320});
        scene.runUntilIdle();
        const std::string shown = ClockView::timeText({0, 20, 10}, 9.4, true);
        const view::Node* time = scene.findText(shown);
        ASSERT_TRUE(time) << shown << "\n" << scene.dump();
        const auto layout = *view::textLayoutOf(*time);
        EXPECT_EQ(layout.lineCount, 1) << shown;
        // Drawn as wide as its whole line at the scale it chose: no wider than its frame, inside the card.
        const double drawn = view::TextMeasure().fit(shown, time->environment(), {}).width * layout.scale;
        EXPECT_LE(drawn, scene.frameOf(time).width() + 0.5) << shown;
        EXPECT_GE(scene.frameOf(time).minX(), 0) << shown;
        EXPECT_LE(scene.frameOf(time).maxX(), 175) << shown;
    }
}
