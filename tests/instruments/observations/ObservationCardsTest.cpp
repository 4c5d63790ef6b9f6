// The two current-observations cards: the texts they form on coming on screen, the day and
// night colours, the text sizes, the placeholder look before the weather loads, and the link to
// the detail page.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/observations/CurrentObservationsComplexDetailView.h"
#include "instruments/observations/CurrentObservationsComplexView.h"
#include "instruments/observations/CurrentObservationsSimpleView.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/view/Pixels.h"
#include "platform/view/testing/Scene.h"
#include "state/LayoutSettings.h"
#include "state/LocalizedString.h"
#include "support/TempHome.h"

namespace view = platform::view;
using instruments_testing::snapshotPath;
using instruments_testing::storeUnits;
using view::testing::Scene;

namespace {

constexpr view::Size kCardSize{361, 340};

// Rome on a spring afternoon, as the weather tab hands a card its values.
template <typename Card>
Card rome(bool loaded = true, std::string is_day = "1") {
    Card card;
    card.id = 11;
    card.id_location = 3;
    card.forecast_days = {ForecastDay::empty()};
    card.utc_offset = 2;
    card.isWeatherLoaded = loaded;
    card.image = "components_current_observations.png";
    card.name = "Current observations";
    card.is_day = std::move(is_day);
    card.current = "21.6";
    card.perceived = "22.4";
    card.visibility = "10";
    card.weather_code = "116";
    card.humidity = "64";
    card.pressure = "1016";
    card.uv = "5";
    card.rain = "0.2";
    card.wind = "13";
    card.degree = "240";
    card.direction = "WSW";
    return card;
}

view::View inNavigation(view::View card) {
    return view::NavigationView(card.frame(kCardSize.width, kCardSize.height).padding(16));
}

class ObservationCardsTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::core::ManualMainQueue::installNew(); }
    testing_support::TempHome home;
};

}  // namespace

TEST_F(ObservationCardsTest, SimpleCardShowsTheTemperaturesInTheStoredUnitAndTheCondition) {
    storeUnits({{1, 2}});
    Scene scene(inNavigation(rome<CurrentObservationsSimpleView>()));
    scene.runUntilIdle();
    EXPECT_TRUE(scene.findText("71°F")) << scene.dump();
    EXPECT_TRUE(scene.findText(
        localizedString("weather_components_instruments_temperature_perceived", "WeatherView") + " 72°F"));
    EXPECT_TRUE(scene.findText(localizedString("condition_code_1003_day", "Condition Code")));
    EXPECT_EQ(*scene.state<CurrentObservationsSimpleView>().icon, "1003_day");
}

TEST_F(ObservationCardsTest, ComplexCardShowsEveryValueInTheStoredUnits) {
    storeUnits({{1, 3}, {2, 6}, {3, 11}, {4, 17}, {6, 15}});
    Scene scene(inNavigation(rome<CurrentObservationsComplexView>()));
    scene.runUntilIdle();
    auto& state = scene.state<CurrentObservationsComplexView>();
    EXPECT_EQ(*state.currentText, "295K");
    EXPECT_EQ(*state.vis,
              localizedString("weather_components_instruments_sky_visibility", "WeatherView") + " 6.2 mi");
    for (const std::string& text : std::vector<std::string>{
             "295K", "64%", "762.1 mmHg", "5 uv", "0.01 in",
             "8.1 " + localizedString("weather_components_instruments_wind_speed_mph", "WeatherView")})
        EXPECT_TRUE(scene.findText(text)) << text << "\n" << scene.dump();
}

TEST_F(ObservationCardsTest, DayColoursOnlyForAFlagThatReadsAsTheIntegerOne) {
    struct Case {
        const char* is_day;
        bool day;
    };
    for (const Case& c : std::vector<Case>{{"1", true},
                                           {"01", true},
                                           {"+1", true},
                                           {"0", false},
                                           {"1.0", false},
                                           {" 1", false},
                                           {"yes", false},
                                           {"", false},
                                           {"2", false}}) {
        for (int kind : {17, 18}) {
            platform::core::ManualMainQueue::installNew();
            Scene scene(kind == 17 ? inNavigation(rome<CurrentObservationsSimpleView>(true, c.is_day))
                                   : inNavigation(rome<CurrentObservationsComplexView>(true, c.is_day)));
            scene.runUntilIdle();
            Pixels pixels(scene.graph());
            // Inside the card, below its header and left of the icon.
            const view::Rect card = scene.frameOf(
                scene.find(kind == 17 ? "CurrentObservationsSimpleView" : "CurrentObservationsComplexView"));
            const auto p = pixels.at(card.minX() + 8, card.midY());
            if (c.day) {
                EXPECT_TRUE(near(p, 51, 117, 239)) << c.is_day << " " << kind;
            } else {
                EXPECT_TRUE(near(p, 15, 2, 76)) << c.is_day << " " << kind;
            }
        }
    }
}

TEST_F(ObservationCardsTest, BeforeTheWeatherLoadsOnlyTheHeaderIsReadable) {
    const std::string simpleTitle = localizedString("components_current_observations_simple", "components");
    const std::string complexTitle = localizedString("components_current_observations_complex", "components");
    Scene simple(inNavigation(rome<CurrentObservationsSimpleView>(false)));
    simple.runUntilIdle();
    EXPECT_FALSE(simple.findText(simpleTitle)->environment().redactedPlaceholder);
    EXPECT_TRUE(simple.findText("22°C")->environment().redactedPlaceholder);  // formed all the same

    Scene complex(inNavigation(rome<CurrentObservationsComplexView>(false)));
    complex.runUntilIdle();
    EXPECT_FALSE(complex.findText(complexTitle)->environment().redactedPlaceholder);
    EXPECT_TRUE(complex.findText("1016 mBar")->environment().redactedPlaceholder);

    Scene loaded(inNavigation(rome<CurrentObservationsComplexView>(true)));
    loaded.runUntilIdle();
    EXPECT_FALSE(loaded.findText("1016 mBar")->environment().redactedPlaceholder);
}

TEST_F(ObservationCardsTest, TextSizesFollowTheAppsStepUnlessTheSystemSizeIsChosen) {
    struct Case {
        bool system;
        float step;
        double title, current, perceived, condition, cell;
    };
    for (const Case& c : std::vector<Case>{
             {false, 3, 13, 34, 15, 17, 13}, {false, 0, 12, 31, 12, 14, 12}, {true, 0, 13, 34, 15, 17, 13}}) {
        {
            LayoutSettings settings;
            settings.fontSystemTextSize = c.system;
            settings.fontSliderValue = c.step;
        }
        platform::core::ManualMainQueue::installNew();
        Scene scene(inNavigation(rome<CurrentObservationsComplexView>()));
        scene.runUntilIdle();
        auto size = [&](const std::string& text) {
            const view::Node* node = scene.findText(text);
            return node ? view::textLayoutOf(*node)->fontSize : -1.0;
        };
        auto& state = scene.state<CurrentObservationsComplexView>();
        EXPECT_EQ(size(localizedString("components_current_observations_complex", "components")), c.title)
            << c.step;
        EXPECT_EQ(size(*state.currentText), c.current) << c.step;
        EXPECT_EQ(size(*state.perceivedText), c.perceived) << c.step;
        EXPECT_EQ(size(*state.vis), c.perceived) << c.step;
        EXPECT_EQ(size(*state.condition), c.condition) << c.step;
        EXPECT_EQ(size("1016 mBar"), c.cell) << c.step;
        EXPECT_TRUE(scene.findText(*state.currentText)->environment().resolvedFont().weight ==
                    view::FontWeight::bold);
    }
    // The system's accessibility sizes stop at the largest standard size.
    {
        LayoutSettings settings;
        settings.fontSystemTextSize = true;
    }
    platform::core::ManualMainQueue::installNew();
    Scene large(inNavigation(rome<CurrentObservationsSimpleView>()));
    large.setEnvironment(
        [](view::EnvironmentValues& e) { e.dynamicTypeSize = view::DynamicTypeSize::accessibility5; });
    large.runUntilIdle();
    EXPECT_EQ(view::textLayoutOf(*large.findText("22°C"))->fontSize,
              view::Font::pointSize(view::TextStyle::largeTitle, view::DynamicTypeSize::xxxLarge));
}

TEST_F(ObservationCardsTest, BothCardsOpenTheDetailPageWhichFormsItsOwnTexts) {
    storeUnits({{2, 8}});
    for (int kind : {17, 18}) {
        platform::core::ManualMainQueue::installNew();
        Scene scene(kind == 17 ? inNavigation(rome<CurrentObservationsSimpleView>())
                               : inNavigation(rome<CurrentObservationsComplexView>()));
        scene.runUntilIdle();
        scene.tap(scene.findText("22°C"));
        scene.runUntilIdle();
        const view::Node* page = scene.find<CurrentObservationsComplexDetailView>();
        ASSERT_TRUE(page) << kind;
        EXPECT_TRUE(scene.findText(localizedString("components_current_observations_complex", "components")));
        auto& state = scene.state<CurrentObservationsComplexDetailView>(page);
        EXPECT_EQ(*state.pressureText, "101.6 kPa");
        EXPECT_FALSE(scene.findText("101.6 kPa")->environment().redactedPlaceholder);
        EXPECT_EQ(*state.perceivedText, "22°C");  // without the tiles' label
        EXPECT_EQ(*state.vis, "10 km");
        EXPECT_EQ(*state.icon, "1003_day");
        for (const char* text : {"64%", "5 uv", "240°", "WSW", "0.2 mm"})
            EXPECT_TRUE(scene.findText(text)) << text;
        EXPECT_TRUE(scene.findText(
            "13 " + localizedString("weather_components_instruments_wind_speed_kmh", "WeatherView")));
    }
}

TEST_F(ObservationCardsTest, DetailPageInvertsItsRowIconsInTheDarkOnly) {
    for (const auto scheme : {view::ColorScheme::light, view::ColorScheme::dark}) {
        platform::core::ManualMainQueue::installNew();
        Scene scene(view::NavigationView(CurrentObservationsComplexDetailView::destination(
            CurrentObservationsComplexDetailView::openedFrom(rome<CurrentObservationsComplexView>(), true))));
        scene.setEnvironment([scheme](view::EnvironmentValues& e) { e.colorScheme = scheme; });
        scene.runUntilIdle();
        EXPECT_EQ(scene.findAll("ColorInvert").size(), scheme == view::ColorScheme::dark ? 10u : 0u);
    }
}

namespace {

// The page opened while the weather was still loading, under a flag that changes later.
struct LoadingHost {
    struct State : view::ViewState {
        view::State<bool> loaded{this, false};
        view::State<std::string> current{this, "21.6"};
    };
    view::View body(State& state, view::Context&) const {
        auto card = rome<CurrentObservationsSimpleView>(*state.loaded);
        card.current = *state.current;
        return inNavigation(card);
    }
};

}  // namespace

TEST_F(ObservationCardsTest, TextsChangeOnlyWhenTheCardComesOnScreenOrItsWeatherArrives) {
    Scene scene(LoadingHost{});
    scene.runUntilIdle();
    scene.state<LoadingHost>().current = "30.2";
    scene.runUntilIdle();
    EXPECT_TRUE(scene.findText("22°C"));  // the card keeps the texts of its appearance
    EXPECT_FALSE(scene.findText("30°C"));
    EXPECT_TRUE(scene.findText("22°C")->environment().redactedPlaceholder);

    // The dashboard keeps the card in place when the weather arrives: it forms its texts anew.
    scene.state<LoadingHost>().loaded = true;
    scene.runUntilIdle();
    ASSERT_TRUE(scene.findText("30°C"));
    EXPECT_FALSE(scene.findText("30°C")->environment().redactedPlaceholder);
    EXPECT_TRUE(*scene.state<CurrentObservationsSimpleView>().isWeatherLoaded);
}

TEST_F(ObservationCardsTest, APageOpenedBeforeTheWeatherLoadedStaysAPlaceholder) {
    Scene scene(LoadingHost{});
    scene.runUntilIdle();
    scene.tap(scene.findText("22°C"));
    scene.runUntilIdle();
    ASSERT_TRUE(scene.find<CurrentObservationsComplexDetailView>());
    EXPECT_TRUE(scene.findText("22°C")->environment().redactedPlaceholder);
    scene.state<LoadingHost>().loaded = true;
    scene.runUntilIdle();
    EXPECT_TRUE(scene.findText("22°C")->environment().redactedPlaceholder);

    // Back on the card, which took the weather meanwhile.
    ASSERT_TRUE(scene.goBack());
    scene.runUntilIdle();
    EXPECT_FALSE(scene.findText("22°C")->environment().redactedPlaceholder);
}

TEST_F(ObservationCardsTest, Snapshots) {
    storeUnits({{1, 1}, {2, 4}, {3, 10}, {4, 16}, {6, 14}});
    for (const auto scheme : {view::ColorScheme::light, view::ColorScheme::dark}) {
        const std::string suffix = scheme == view::ColorScheme::dark ? "-dark.png" : "-light.png";
        for (const char* is_day : {"1", "0"}) {
            const std::string when = std::string(is_day) == "1" ? "day" : "night";
            for (int kind : {17, 18}) {
                platform::core::ManualMainQueue::installNew();
                Scene scene(kind == 17 ? inNavigation(rome<CurrentObservationsSimpleView>(true, is_day))
                                       : inNavigation(rome<CurrentObservationsComplexView>(true, is_day)),
                            {393, 400});
                scene.setEnvironment([scheme](view::EnvironmentValues& e) { e.colorScheme = scheme; });
                scene.runUntilIdle();
                EXPECT_TRUE(scene.writePNG(
                    snapshotPath(std::string(kind == 17 ? "observations-simple-" : "observations-complex-") +
                                 when + suffix)));
            }
        }
        platform::core::ManualMainQueue::installNew();
        Scene loading(inNavigation(rome<CurrentObservationsComplexView>(false)), {393, 400});
        loading.setEnvironment([scheme](view::EnvironmentValues& e) { e.colorScheme = scheme; });
        loading.runUntilIdle();
        EXPECT_TRUE(loading.writePNG(snapshotPath("observations-complex-loading" + suffix)));

        platform::core::ManualMainQueue::installNew();
        Scene page(view::NavigationView(CurrentObservationsComplexDetailView::destination(
                       CurrentObservationsComplexDetailView::openedFrom(
                           rome<CurrentObservationsComplexView>(), true))),
                   {393, 852});
        page.setEnvironment([scheme](view::EnvironmentValues& e) { e.colorScheme = scheme; });
        page.runUntilIdle();
        EXPECT_TRUE(page.writePNG(snapshotPath("observations-detail" + suffix)));
    }
}
