// The kit's views: the tile shell while loading, the information page frame, the edition
// sheet's two ways out and the style section's buttons.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/anemometer/InstrumentsAnemometerBrisalDescriptionView.h"
#include "instruments/hygrometer/InstrumentsHygrometerOdrinDescriptionView.h"
#include "instruments/kit/EditionDescriptionSheet.h"
#include "instruments/kit/InformationPage.h"
#include "instruments/kit/InstrumentTile.h"
#include "instruments/kit/SkinSection.h"
#include "instruments/kit/TileFonts.h"
#include "instruments/pluviometer/InstrumentsPluviometerQuentaDescriptionView.h"
#include "instruments/sun/InstrumentsSunSabrelDescriptionView.h"
#include "instruments/uvmeter/InstrumentsUvMeterTessorDescriptionView.h"
#include "platform/core/Console.h"
#include "platform/core/Localization.h"
#include "platform/view/LocalizedText.h"
#include "state/LocalizedString.h"
#include "state/UserSettings.h"
#include "ui/FontPointSize.h"

namespace view = platform::view;
using platform::view::testing::Scene;

namespace {

class KitViewsTest : public instruments_testing::InstrumentTest {};

struct LoadingTile {
    bool isWeatherLoaded = false;
    view::View body() const {
        using namespace platform::view;
        const TileFonts fonts{true, 3};
        return instrument_tile::tile(
            instrument_tile::cardBackground(),
            VStack({instrument_tile::header({"components_components_thermometer", "components_thermometer"},
                                            fonts),
                    Spacer(), Text("21°C").font(Font::title3()).foregroundColor(Color::white()).padding()}),
            std::nullopt, isWeatherLoaded, "", [] {});
    }
};

// A presenter of a sheet in the layout: a button opens it; the sheet tells how it was left.
struct SheetPresenter {
    struct State : view::ViewState {
        view::State<bool> presented{this, false};
        view::State<SheetAction> action{this, SheetAction::nothing};
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        auto presented = state.presented.binding();
        auto action = state.action.binding();
        return Button([presented] { presented = true; }, Text(std::string("open")))
            .sheet(presented, [presented, action] {
                return View(EditionDescriptionSheet{
                    presented,
                    action,
                    {"components_hygrometer", "instruments_hygrometer_odrin_description",
                     "instruments_hygrometer_odrin_description", "InstrumentsHygrometerOdrinDescriptionView",
                     0xDCC9A4, 0xDB1B0D, 0x000000, 0x000000, 0xDCC9A4}});
            });
    }
};

}  // namespace

TEST_F(KitViewsTest, TileFontsFollowTheSystemOrTheAppsStep) {
    EXPECT_EQ(TileFonts({true, 0}).font(view::TextStyle::footnote), view::Font::footnote());
    EXPECT_EQ(TileFonts({false, 5}).font(view::TextStyle::title3).size,
              fontPointSize(view::TextStyle::title3, 5));
    EXPECT_EQ(TileFonts({false, 5}).font(view::TextStyle::title3).style, std::nullopt);
    LayoutSettings layout;
    layout.fontSystemTextSize = false;
    layout.fontSliderValue = 2;
    EXPECT_EQ(TileFonts::of(LayoutSettings()), (TileFonts{false, 2}));
}

TEST_F(KitViewsTest, WhileLoadingOnlyTheHeaderIsLegible) {
    Scene scene(view::View(LoadingTile{false}).frame(175, 320), {175, 320});
    scene.runUntilIdle();
    EXPECT_TRUE(scene.findText(localizedString("components_thermometer", "components")));
    scene.writePNG(instruments_testing::snapshotPath("kit-tile-loading.png"));
    Scene loaded(view::View(LoadingTile{true}).frame(175, 320), {175, 320});
    loaded.runUntilIdle();
    loaded.writePNG(instruments_testing::snapshotPath("kit-tile-loaded.png"));
}

TEST_F(KitViewsTest, TheInformationPageShowsItsColumnsInOrder) {
    using information_page::Line;
    Scene scene(
        information_page::page("instruments_hygrometer_detail_about", "InstrumentsHygrometerDetailView",
                               {{Line::empty(), Line::paragraph("instruments_hygrometer_detail_about_text"),
                                 Line::heading("instruments_hygrometer_absolute_humidity")},
                                {Line::paragraph("instruments_hygrometer_detail_about_text2")}}),
        {393, 852});
    scene.runUntilIdle();
    std::vector<std::string> texts = scene.texts();
    const std::vector<std::string> expected{view::localizedText("instruments_hygrometer_detail_about"), "",
                                            view::localizedText("instruments_hygrometer_detail_about_text"),
                                            view::localizedText("instruments_hygrometer_absolute_humidity"),
                                            view::localizedText("instruments_hygrometer_detail_about_text2")};
    EXPECT_EQ(texts, expected);
}

TEST_F(KitViewsTest, TheSheetsCloseButtonTellsCancelOnceAndASwipeLeavesTheAction) {
    Scene scene(view::View(SheetPresenter{}), {393, 852});
    scene.runUntilIdle();
    scene.tap(scene.findText("open"));
    scene.runAnimations();
    ASSERT_TRUE(scene.findIdentifier(EditionDescriptionSheet::kCloseIdentifier)) << scene.dump();
    EXPECT_TRUE(
        scene.findText(view::localizedText("instruments_hygrometer_odrin_description_description_7")));
    {
        platform::core::Console::Capture console;
        scene.tap(scene.findIdentifier(EditionDescriptionSheet::kCloseIdentifier));
        scene.runAnimations();
        EXPECT_EQ(console.lines(), (std::vector<std::string>{"Dismissing sheet view..."}));
    }
    EXPECT_FALSE(*scene.state<SheetPresenter>().presented);
    EXPECT_EQ(*scene.state<SheetPresenter>().action, SheetAction::cancel);

    // Opened again with the action back at nothing, then swiped away.
    scene.state<SheetPresenter>().action = SheetAction::nothing;
    scene.tap(scene.findText("open"));
    scene.runAnimations();
    {
        platform::core::Console::Capture console;
        ASSERT_TRUE(scene.swipeDownSheet(0.6));
        scene.runAnimations();
        EXPECT_TRUE(console.lines().empty());
    }
    EXPECT_FALSE(*scene.state<SheetPresenter>().presented);
    EXPECT_EQ(*scene.state<SheetPresenter>().action, SheetAction::nothing);
}

namespace {

// The style section with a scripted backend: the changes it sent and a way to answer them.
struct SkinBackend {
    std::vector<std::pair<std::int64_t, std::int64_t>> sent;
    std::function<void(std::optional<std::int64_t>)> pending;
    SkinSection::Send send() {
        return [this](std::int64_t id, std::int64_t skin,
                      std::function<void(std::optional<std::int64_t>)> ended) {
            sent.emplace_back(id, skin);
            pending = std::move(ended);
        };
    }
};

SkinSection section(std::int64_t skin, SkinSection::Send send) {
    using namespace platform::view;
    return SkinSection{{{0, Rectangle().fill(Color::gray())}, {2, Rectangle().fill(Color::orange())}},
                       41,
                       7,
                       skin,
                       "instruments_hygrometer_detail_section_skin_use",
                       "instruments_hygrometer_detail_section_skin_in_use",
                       "InstrumentsHygrometerDetailView",
                       std::move(send)};
}

}  // namespace

// A tagline of two lines grows below its slot, never up into the edition's name: the room
// between the two is the same in every language, whether the tagline takes one line or two.
TEST_F(KitViewsTest, ALongTaglineKeepsClearOfTheEditionsName) {
    for (const EditionSheetValues& values :
         {InstrumentsSunSabrelDescriptionView::values(), InstrumentsUvMeterTessorDescriptionView::values(),
          InstrumentsHygrometerOdrinDescriptionView::values(),
          InstrumentsAnemometerBrisalDescriptionView::values(),
          InstrumentsPluviometerQuentaDescriptionView::values()}) {
        std::optional<double> firstGap;
        for (const char* language : {"en", "it", "es", "fr", "de"}) {
            platform::core::Localization::shared().setLanguage(language);
            SCOPED_TRACE(values.keyPrefix + " in " + language);
            bool presented = true;
            SheetAction action = SheetAction::nothing;
            Scene scene(
                view::View(EditionDescriptionSheet{view::Binding<bool>::constant(presented),
                                                   view::Binding<SheetAction>::constant(action), values}),
                {393, 852});
            scene.runUntilIdle();
            const auto* name = scene.findText(localizedString(values.keyPrefix + "_name", values.comment));
            const auto* tagline =
                scene.findText(localizedString(values.keyPrefix + "_name_description", values.comment));
            ASSERT_TRUE(name && tagline);
            const double gap = scene.frameOf(tagline).minY() - scene.frameOf(name).maxY();
            if (!firstGap) firstGap = gap;
            EXPECT_NEAR(gap, *firstGap, 0.5) << view::textLayoutOf(*tagline)->lineCount << " lines";
        }
    }
    platform::core::Localization::shared().setLanguage("");
}

TEST_F(KitViewsTest, TheDrawingInUseIsGreyAndBothButtonsWaitForTheBackend) {
    auto settings = std::make_shared<UserSettings>();
    SkinBackend backend;
    std::vector<std::pair<std::int64_t, bool>> seen;  // selectLocationId when moveToDashboard turned true
    auto sub = settings->moveToDashboard.sink(
        [&](const bool& v) { seen.emplace_back(*settings->selectLocationId, v); });
    Scene scene(view::View(section(0, backend.send())).environmentObject(settings), {393, 420});
    scene.runUntilIdle();
    EXPECT_TRUE(scene.findText(view::localizedText("instruments_hygrometer_detail_section_skin_in_use")));
    EXPECT_TRUE(scene.findText(view::localizedText("instruments_hygrometer_detail_section_skin_use")));

    scene.tap(scene.findIdentifier(SkinSection::buttonIdentifier(0)));  // in use: nothing
    EXPECT_TRUE(backend.sent.empty());
    scene.tap(scene.findIdentifier(SkinSection::buttonIdentifier(2)));
    ASSERT_EQ(backend.sent, (std::vector<std::pair<std::int64_t, std::int64_t>>{{41, 2}}));
    EXPECT_TRUE(*scene.state<SkinSection>().inFlight);
    scene.tap(scene.findIdentifier(SkinSection::buttonIdentifier(2)));  // disabled meanwhile
    EXPECT_EQ(backend.sent.size(), 1u);

    // A refusal changes nothing and lets the user try again.
    backend.pending(0);
    scene.runUntilIdle();
    EXPECT_FALSE(*scene.state<SkinSection>().inFlight);
    EXPECT_EQ(*settings->selectLocationId, 0);
    EXPECT_FALSE(*settings->moveToDashboard);
    // So does no answer at all.
    scene.tap(scene.findIdentifier(SkinSection::buttonIdentifier(2)));
    backend.pending(std::nullopt);
    scene.runUntilIdle();
    EXPECT_FALSE(*scene.state<SkinSection>().inFlight);
    EXPECT_FALSE(*settings->moveToDashboard);

    // Success: the place first, then the return to the dashboard.
    scene.tap(scene.findIdentifier(SkinSection::buttonIdentifier(2)));
    EXPECT_EQ(backend.sent.size(), 3u);
    backend.pending(1);
    scene.runUntilIdle();
    EXPECT_EQ(seen.back(), (std::pair<std::int64_t, bool>{7, true}));
}
