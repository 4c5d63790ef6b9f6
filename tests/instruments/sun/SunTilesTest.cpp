// The sun's tiles: the picture and its turn on the dial, the user's clock, the samples and the
// Sabrel sample's sheet.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "instruments/EditionSheetTestSupport.h"
#include "instruments/InstrumentsTestSupport.h"
#include "instruments/sun/InstrumentsSunPreviewView.h"
#include "instruments/sun/InstrumentsSunSabrelPreviewView.h"
#include "instruments/sun/InstrumentsSunSabrelView.h"
#include "instruments/sun/InstrumentsSunView.h"
#include "platform/view/LocalizedText.h"

namespace view = platform::view;
using platform::view::testing::Scene;

namespace {

class SunTilesTest : public instruments_testing::InstrumentTest {
  protected:
    template <typename Tile>
    static view::View tile(const std::string& sunrise, const std::string& sunset,
                           const std::string& localtime, bool loaded = true) {
        return view::View(Tile{loaded, 1, 2, 0, "components_components_sun.png", "Sun", sunrise, sunset,
                               "12:00", "00:00", 1, localtime, "Europe/Rome", "41.9", "12.5"});
    }
    template <typename Tile>
    std::unique_ptr<Scene> mount(const std::string& sunrise, const std::string& sunset,
                                 const std::string& localtime, bool loaded = true) {
        auto scene = std::make_unique<Scene>(tile<Tile>(sunrise, sunset, localtime, loaded).frame(175, 320),
                                             view::Size{175, 320});
        scene->runUntilIdle();
        scene->runAnimations();
        return scene;
    }
    template <typename Sample>
    std::unique_ptr<Scene> mountSample(view::Size size = {190, 320}) {
        auto scene =
            std::make_unique<Scene>(view::View(Sample{true, "Sun_transparent", "Sun", "06:00", "18:00", 0,
                                                      "2000-01-11 08:00", "Europe/Rome", "", ""})
                                        .frame(size.width, size.height),
                                    size);
        scene->runUntilIdle();
        scene->runAnimations();
        return scene;
    }
};

}  // namespace

TEST_F(SunTilesTest, TheTilesTurnTheirPicturesToThePlacesLocalTime) {
    {
        auto scene = mount<InstrumentsSunView>("06:00", "18:00", "2026-03-10 08:00");
        const auto& state = scene->state<InstrumentsSunView>();
        EXPECT_EQ(*state.sun_image, "Sun_day");
        EXPECT_DOUBLE_EQ(*state.angle, 30);
        EXPECT_EQ(*state.now, "08:00");
        EXPECT_FALSE(*state.is12h) << "no stored clock: 24 hours";
        EXPECT_TRUE(scene->findText("06:00"));
        EXPECT_TRUE(scene->findText("18:00"));
        EXPECT_TRUE(scene->findText("11:20")) << "the clock: 10:20 UTC an hour ahead";
        EXPECT_TRUE(scene->find("Circle")) << "the green dot";
        scene->writePNG(instruments_testing::snapshotPath("sun-tile.png"));

        // The card kept while the times change: a missing sunrise hides the sun at once.
        scene->graph().setRoot(tile<InstrumentsSunView>("-1", "18:00", "2026-03-10 08:00").frame(175, 320));
        scene->runUntilIdle();
        EXPECT_EQ(*state.sun_image, "Sun_transparent");
        EXPECT_DOUBLE_EQ(*state.angle, 0);
        EXPECT_TRUE(scene->findText("-"));
    }
    {
        auto scene = mount<InstrumentsSunSabrelView>("06:00", "18:00", "2026-03-10 21:00");
        const auto& state = scene->state<InstrumentsSunSabrelView>();
        EXPECT_EQ(*state.sun_image, "instruments_sun_sabrel_sun_night");
        EXPECT_EQ(*state.sun_axis, "instruments_sun_sabrel_axis");
        EXPECT_DOUBLE_EQ(*state.angle, 45);
        scene->writePNG(instruments_testing::snapshotPath("sun-sabrel-tile.png"));
    }
    {
        // Before any reading both Sabrel layers are the empty picture.
        auto scene = mount<InstrumentsSunSabrelView>("06:00", "18:00", "nonsense");
        EXPECT_EQ(*scene->state<InstrumentsSunSabrelView>().sun_image, "Sun_transparent");
        EXPECT_EQ(*scene->state<InstrumentsSunSabrelView>().sun_axis, "Sun_transparent");
    }
}

TEST_F(SunTilesTest, TheTimesFollowTheUsersClock) {
    storeUnit(5, 13);
    auto scene = mount<InstrumentsSunView>("06:30", "18:00", "2026-03-10 08:00");
    EXPECT_TRUE(*scene->state<InstrumentsSunView>().is12h);
    EXPECT_TRUE(scene->findText("06:30 AM"));
    EXPECT_TRUE(scene->findText("06:00 PM"));
    EXPECT_TRUE(scene->findText("11:20 AM"));
}

TEST_F(SunTilesTest, TheSunIsDrawnWhereItsAngleCarriesIt) {
    auto scene = mount<InstrumentsSunView>("06:00", "18:00", "2026-03-10 08:00");
    auto& state = scene->state<InstrumentsSunView>();
    const auto dial = scene->frameOf(scene->findIdentifier("sun_dial"));
    ASSERT_GT(dial.width(), 100);
    const double scale = dial.width() / 200, cx = dial.midX(), cy = dial.midY();
    // The sun's centre, 80 of the canvas's 200 from the dial's centre, from the left horizon.
    auto at = [&](double degrees) {
        const double a = (degrees - 90) * M_PI / 180;
        return view::Point{cx + 80 * scale * std::sin(a), cy - 80 * scale * std::cos(a)};
    };
    for (double angle : {0.0, 90.0, 180.0}) {
        SCOPED_TRACE(angle);
        state.sun_image = "Sun_day";
        state.angle = angle;
        scene->runUntilIdle();
        scene->runAnimations();
        const auto sun = instruments_testing::pixelAt(*scene, at(angle));
        EXPECT_GT(sun.red, 240u);
        EXPECT_GT(sun.green, 180u);
        EXPECT_LT(sun.blue, 100u) << "the sun's yellow";
        const auto elsewhere = instruments_testing::pixelAt(*scene, at(angle + 90));
        EXPECT_FALSE(elsewhere.red > 240 && elsewhere.green > 180 && elsewhere.blue < 100)
            << "no sun a quarter turn on";
    }
}

TEST_F(SunTilesTest, WhileLoadingTheHeaderStaysLegible) {
    auto scene = mount<InstrumentsSunSabrelView>("06:00", "18:00", "2026-03-10 08:00", false);
    const auto* title = scene->findText(view::localizedText("components_sun"));
    ASSERT_TRUE(title);
    EXPECT_FALSE(title->environment().redactedPlaceholder);
    auto standard = mount<InstrumentsSunView>("06:00", "18:00", "2026-03-10 08:00", false);
    standard->writePNG(instruments_testing::snapshotPath("sun-tile-loading.png"));
}

TEST_F(SunTilesTest, TheSamplesShowTheirOwnTimeAndLeadNowhere) {
    platform::core::TimeZone::setDefault(*platform::core::TimeZone::named("Europe/Rome"));
    auto scene = mountSample<InstrumentsSunPreviewView>();
    EXPECT_EQ(*scene->state<InstrumentsSunPreviewView>().sun_image, "Sun_day");
    EXPECT_DOUBLE_EQ(*scene->state<InstrumentsSunPreviewView>().angle, 30);
    EXPECT_TRUE(scene->findText("07:00")) << "08:00 in Rome is 07:00 UTC";
    EXPECT_FALSE(scene->find("Circle"));
    EXPECT_FALSE(scene->find("NavigationLink"));
    auto edition = mountSample<InstrumentsSunSabrelPreviewView>();
    EXPECT_EQ(*edition->state<InstrumentsSunSabrelPreviewView>().sun_axis, "instruments_sun_sabrel_axis");
    EXPECT_FALSE(edition->find("NavigationLink"));
    edition->writePNG(instruments_testing::snapshotPath("sun-sabrel-sample.png"));
}

TEST_F(SunTilesTest, TheSabrelSampleOpensItsSheetWhichTellsHowItWasClosed) {
    auto scene = mountSample<InstrumentsSunSabrelPreviewView>({393, 852});
    instruments_testing::expectTheSheetTellsHowItWasClosed<InstrumentsSunSabrelPreviewView>(
        *scene, "instruments_sun_sabrel_description_name", "sun-sabrel-sheet.png");
}
