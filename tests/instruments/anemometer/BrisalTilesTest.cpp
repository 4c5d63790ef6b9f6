// The Brisal edition: its readout and turbine period per unit, the turbine at rest and after a
// new speed, the tile on screen, and the sample's description sheet.

#include <gtest/gtest.h>

#include <string>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/anemometer/BrisalTile.h"
#include "instruments/anemometer/InstrumentsAnemometerBrisalPreviewView.h"
#include "instruments/anemometer/InstrumentsAnemometerBrisalView.h"
#include "instruments/kit/EditionDescriptionSheet.h"
#include "platform/core/Console.h"
#include "platform/view/LocalizedText.h"
#include "units/UnitsTestSupport.h"

namespace view = platform::view;
using brisal_tile::Reading;
using instruments_testing::pixelAt;
using platform::view::testing::Scene;

namespace {

UnitRows rows(std::int64_t option) {
    return option == 0 ? instruments_testing::defaultRows() : instruments_testing::chosen(option);
}

// Hosts the edition tile with a speed the test changes while it stays on screen.
struct Host {
    struct State : view::ViewState {
        view::State<std::string> current{this, "12.6"};
    };
    view::View body(State& state, view::Context&) const {
        return view::View(
                   InstrumentsAnemometerBrisalView{true, 1, 2, 4, "", "", *state.current, "0", "N", {}, 0})
            .frame(190, 320);
    }
};

class BrisalTilesTest : public instruments_testing::InstrumentTest {
  protected:
    template <typename Tile = InstrumentsAnemometerBrisalView>
    std::unique_ptr<Scene> mount(const std::string& current, bool loaded = true) {
        auto scene = std::make_unique<Scene>(view::View(Tile{loaded,
                                                             1,
                                                             2,
                                                             4,
                                                             "components_components_anemometer.png",
                                                             "Anemometer",
                                                             current,
                                                             "90",
                                                             "E",
                                                             {},
                                                             0})
                                                 .frame(190, 320),
                                             view::Size{190, 320});
        scene->runUntilIdle();
        return scene;
    }
};

}  // namespace

TEST_F(BrisalTilesTest, TheReadoutGivesTheSpeedInTheUnitAndOneTurnPeriodForAll) {
    struct Case {
        std::int64_t option;
        const char* current;
        const char* scale;
        const char* text;
        const char* unit;
        double period;
    };
    for (const Case c : {Case{0, "12.6", "Anemometer_kmh", "13", "km/h", 30 / 12.6},
                         Case{16, "12.5", "Anemometer_kmh", "12", "km/h", 2.4},
                         Case{17, "10", "Anemometer_mph", "6.2", "mph", 3},
                         Case{18, "36", "Anemometer_ms", "10.0", "m/s", 30 / 36.0},
                         Case{19, "20", "Anemometer_knots", "10.8", "knots", 1.5},
                         Case{20, "20", "Anemometer_beaufort", "4", "Beaufort", 1.5},
                         Case{20, "200", "Anemometer_beaufort", "17", "Beaufort", 1.0 / 11},
                         Case{16, "110", "Anemometer_kmh", "110", "km/h", 30 / 110.0},
                         Case{17, "110.5", "Anemometer_mph", "68.7", "mph", 1.0 / 11}}) {
        SCOPED_TRACE(std::string(c.current) + " " + std::to_string(c.option));
        const Reading r = Reading::of(rows(c.option), c.current);
        EXPECT_EQ(r.imageText, c.scale);
        EXPECT_EQ(r.windText, c.text);
        EXPECT_EQ(r.unitText, c.unit);
        ASSERT_TRUE(r.period);
        EXPECT_NEAR(*r.period, c.period, 1e-9);
    }
    EXPECT_NEAR(*Reading::of(rows(0), "12.6").period, 2.381, 1e-3);
    EXPECT_NEAR(*Reading::of(rows(0), "110").period, 0.273, 1e-3);
}

TEST_F(BrisalTilesTest, TheTurbineRestsWithoutASpeedAboveZeroOrAUnit) {
    struct Case {
        std::int64_t option;
        const char* current;
        const char* text;
    };
    for (const Case c : {Case{0, "", "-"}, Case{0, "-1", "-"}, Case{16, "abc", "-"}, Case{16, "0", "0"},
                         Case{17, "-3", "-1.9"}, Case{3, "20", ""}}) {
        SCOPED_TRACE(std::string(c.current) + " " + std::to_string(c.option));
        const Reading r = Reading::of(rows(c.option), c.current);
        EXPECT_EQ(r.windText, c.text);
        EXPECT_FALSE(r.period);
    }
    EXPECT_EQ(Reading::of(rows(3), "20").imageText, "");

    for (const char* current : {"-1", "0", ""}) {
        auto scene = mount(current);
        const auto& state = scene->state<InstrumentsAnemometerBrisalView>();
        EXPECT_EQ(*state.current_angle, 0) << current;
        EXPECT_TRUE(scene->runAnimations(2)) << "nothing repeats: " << current;
    }
}

TEST_F(BrisalTilesTest, TheTurbineTurnsForEverAndANewSpeedRestartsItWithTheNewPeriod) {
    auto scene = mount("12.6");
    auto& state = scene->state<InstrumentsAnemometerBrisalView>();
    EXPECT_EQ(*state.current_angle, 360);
    EXPECT_NEAR(*state.velocity, 30 / 12.6, 1e-9);
    EXPECT_DOUBLE_EQ(*state.degree_angle, 270);
    EXPECT_TRUE(scene->findText("13 km/h"));
    EXPECT_FALSE(scene->runAnimations(3)) << "the turbine repeats";
    scene->advance(0.6);  // part-way through a turn
    scene->writePNG(instruments_testing::snapshotPath("anemometer-brisal-tile.png"));
    const auto card = pixelAt(*scene, {6, 160});
    EXPECT_EQ((std::array<unsigned, 3>{card.red, card.green, card.blue}),
              (std::array<unsigned, 3>{0x33, 0x33, 0x33}));

    // A new reading while the tile stays on screen: the turn starts again with its period.
    Scene host(view::View(Host{}), view::Size{190, 320});
    host.runUntilIdle();
    auto& turning = host.state<InstrumentsAnemometerBrisalView>();
    EXPECT_NEAR(*turning.velocity, 30 / 12.6, 1e-9);
    host.state<Host>().current = "60";
    host.runUntilIdle();
    EXPECT_EQ(*turning.current_angle, 360);
    EXPECT_DOUBLE_EQ(*turning.velocity, 0.5);
    EXPECT_FALSE(host.runAnimations(2)) << "turning again";
    // And to rest at once.
    host.state<Host>().current = "0";
    host.runUntilIdle();
    EXPECT_EQ(*turning.current_angle, 0);
    EXPECT_DOUBLE_EQ(*turning.velocity, 0);
    EXPECT_TRUE(host.runAnimations(2));
}

TEST_F(BrisalTilesTest, TheSampleOpensItsSheetAndEveryDismissalClearsActiveUpdate) {
    auto scene = mount<InstrumentsAnemometerBrisalPreviewView>("10");
    auto& state = scene->state<InstrumentsAnemometerBrisalPreviewView>();
    EXPECT_DOUBLE_EQ(*state.velocity, 3);
    EXPECT_FALSE(scene->find("NavigationLink"));
    const std::string name = view::localizedText("instruments_anemometer_brisal_description_name");

    scene->tap(scene->find<InstrumentsAnemometerBrisalPreviewView>());
    scene->runAnimations(1);
    ASSERT_TRUE(scene->findText(name));
    state.activeUpdate = true;
    scene->writePNG(instruments_testing::snapshotPath("anemometer-brisal-sheet.png"));
    {
        platform::core::Console::Capture console;
        scene->tap(scene->findIdentifier(EditionDescriptionSheet::kCloseIdentifier));
        scene->runAnimations(1);
        EXPECT_EQ(console.lines(), std::vector<std::string>{"Dismissing sheet view..."});
    }
    EXPECT_FALSE(scene->findText(name));
    EXPECT_EQ(*state.sheetAction, SheetAction::cancel);
    EXPECT_FALSE(*state.activeUpdate);

    state.sheetAction = SheetAction::nothing;
    scene->tap(scene->find<InstrumentsAnemometerBrisalPreviewView>());
    scene->runAnimations(1);
    state.activeUpdate = true;
    ASSERT_TRUE(scene->swipeDownSheet());
    scene->runAnimations(1);
    EXPECT_FALSE(scene->findText(name));
    EXPECT_FALSE(*state.descriptionPresented);
    EXPECT_EQ(*state.sheetAction, SheetAction::nothing);
    EXPECT_FALSE(*state.activeUpdate);
}
