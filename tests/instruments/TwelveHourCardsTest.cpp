// The cards that show times, on the 12-hour clock in every language: each time stays whole on its
// line, beside its day period, and nothing is cut short or broken inside a word.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/clock/ClockView.h"
#include "instruments/kit/ClockTime.h"
#include "instruments/photography/InstrumentsPhotographyView.h"
#include "instruments/sun/InstrumentsSunSabrelView.h"
#include "instruments/sun/InstrumentsSunView.h"
#include "platform/core/Locale.h"
#include "platform/core/Localization.h"
#include "platform/view/Snapshot.h"
#include "platform/view/TextCapitals.h"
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

    // The sun card of `Tile` on the 12-hour clock in every language, its sun turned along the
    // whole arc: the pixels of the times' letters the sun paints over, a count per angle.
    template <typename Tile>
    static void expectTheSunClearOfTheTimes() {
        for (const char* language : {"en", "it", "es", "fr", "de"}) {
            platform::core::Localization::shared().setLanguage(language);
            platform::core::Locale::setCurrent(platform::core::Locale(language));
            SCOPED_TRACE(language);
            platform::core::ManualMainQueue::installNew();
            Scene scene(sun<Tile>().frame(175, 320), view::Size{175, 320});
            scene.runUntilIdle();
            scene.runAnimations();
            auto& state = scene.state<Tile>();
            const std::string day = *state.sun_image;
            std::vector<view::Rect> times;
            for (const char* event : {"07:41", "18:52"}) {
                const view::Node* time = scene.findText(clock_time::shown(event, true));
                ASSERT_TRUE(time) << event << "\n" << scene.dump();
                // Its letters: from the top of its capitals, at the scale it chose, to its line's foot.
                view::Rect frame = scene.frameOf(time);
                const double above =
                    view::roomAboveCapitals(time->environment()) * view::textLayoutOf(*time)->scale;
                frame.origin.y += above;
                frame.size.height -= above;
                times.push_back(frame);
            }
            // The card without its sun.
            state.sun_image = "Sun_transparent";
            scene.runUntilIdle();
            const auto [width, bare] = pixels(scene);
            for (double degrees = 0; degrees <= 180; degrees += 10) {
                state.sun_image = day;
                state.angle = degrees;
                scene.runUntilIdle();
                scene.runAnimations();
                const auto [_, drawn] = pixels(scene);
                int covered = 0;
                for (const view::Rect& frame : times)
                    for (int y = int(frame.minY() * 2); y < int(frame.maxY() * 2); ++y)
                        for (int x = int(frame.minX() * 2); x < int(frame.maxX() * 2); ++x) {
                            const std::size_t i = std::size_t(y * width + x);
                            if (channelsApart(drawn[i], bare[i]) > 60) ++covered;
                        }
                EXPECT_EQ(covered, 0) << "pixels of the times under the sun at " << degrees << " degrees";
            }
        }
    }

    // The scene's pixels at scale 2, as ARGB words, with the image's width.
    static std::pair<int, std::vector<std::uint32_t>> pixels(Scene& scene) {
        cairo_surface_t* image = view::renderImage(scene.graph(), 2);
        cairo_surface_flush(image);
        const int width = cairo_image_surface_get_width(image),
                  height = cairo_image_surface_get_height(image);
        std::vector<std::uint32_t> words(std::size_t(width * height));
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image));
            std::copy(row, row + width, words.begin() + std::ptrdiff_t(y * width));
        }
        cairo_surface_destroy(image);
        return {width, std::move(words)};
    }
    static int channelsApart(std::uint32_t a, std::uint32_t b) {
        int most = 0;
        for (int shift : {0, 8, 16})
            most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
        return most;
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

// The sun's card turns its sun along the arc above the times: wherever the day takes it, on the
// 12-hour clock in every language, the sun paints over none of either time's letters, in both
// drawings.
TEST_F(TwelveHourCardsTest, TheSunCoversNoTimeAnywhereOnItsArc) {
    instruments_testing::storeUnits({{5, 13}});
    {
        SCOPED_TRACE("sun");
        expectTheSunClearOfTheTimes<InstrumentsSunView>();
    }
    {
        SCOPED_TRACE("sun-sabrel");
        expectTheSunClearOfTheTimes<InstrumentsSunSabrelView>();
    }
}
