// The instruments' chart pages opened from the weather tab while it reloads, against the
// devserver: a page built while its forecast is still on the way draws the forecast in its
// chart once it comes, as a page opened after the load does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "dashboard/WeatherView.h"
#include "instruments/anemometer/InstrumentsAnemometerDetailView.h"
#include "instruments/anemometer/InstrumentsAnemometerView.h"
#include "instruments/barometer/InstrumentsBarometerDetailView.h"
#include "instruments/barometer/InstrumentsBarometerView.h"
#include "instruments/hygrometer/InstrumentsHygrometerDetailView.h"
#include "instruments/hygrometer/InstrumentsHygrometerView.h"
#include "instruments/pluviometer/InstrumentsPluviometerDetailView.h"
#include "instruments/pluviometer/InstrumentsPluviometerView.h"
#include "instruments/sky/InstrumentsSkyDetailView.h"
#include "instruments/sky/InstrumentsSkyView.h"
#include "instruments/thermometer/InstrumentsThermometerDetailView.h"
#include "instruments/thermometer/InstrumentsThermometerView.h"
#include "instruments/uvmeter/InstrumentsUvMeterDetailView.h"
#include "instruments/uvmeter/InstrumentsUvMeterView.h"
#include "instruments/visibility/InstrumentsVisibilityDetailView.h"
#include "instruments/visibility/InstrumentsVisibilityView.h"
#include "platform/chart/ChartLayout.h"
#include "platform/view/testing/Scene.h"
#include "support/ComponentInputs.h"
#include "tests/dashboard/WeatherScreenTestSupport.h"
#include "tests/location/LocationTestSupport.h"

using namespace dashboard_testing;
namespace view = platform::view;

namespace {

class WeatherViewChartPagesTest : public WeatherScreenTest {
  protected:
    void SetUp() override {
        WeatherScreenTest::SetUp();
        sensors.position->setStatus(4);
    }
    void TearDown() override {
        scene.reset();
        WeatherScreenTest::TearDown();
    }

    bool settle(const std::function<bool()>& done) {
        return drainUntil(*queue, [&] {
            scene->runUntilIdle();
            return done();
        });
    }
    bool loaded() { return tab->userComponentsLoaded.get() == 1 && tab->allWeatherDataLoaded.get() == 1; }

    // Saves Rome with the chart pages' cards and mounts the tab on its page, once all is loaded.
    void mountOnRome() {
        const std::string user = "id_user=" + std::to_string(idUser);
        ASSERT_NE(
            backend("location_add", user + "&name=Rome&region=Lazio&country=Italy&timezone_id=Europe%2FRome"
                                           "&utc_offset=1.0&latitude=41.903&longitude=12.496")
                .find("\"response\":1"),
            std::string::npos);
        const std::string places = backend("location", "os=iOS&" + user);
        std::smatch id;
        ASSERT_TRUE(std::regex_search(places, id, std::regex("\"location_id\":\\[0,([0-9]+)\\]"))) << places;
        ASSERT_NE(
            backend("components_add", "id_location=" + id[1].str() + "&id_components=2,5,6,10,11,16,21,25")
                .find("\"response\":1"),
            std::string::npos);
        scene = std::make_unique<view::testing::Scene>(
            view::NavigationView(WeatherView{}).environmentObject(store).environmentObject(settings),
            view::Size{393, 852});
        scene->runUntilIdle();
        tab = scene->state<WeatherView>().screen.get();
        ASSERT_TRUE(settle([&] { return loaded(); }));
        tab->selected_location = 1;
        scene->runUntilIdle();
    }

    // Rome's tile `Tile`.
    template <typename Tile>
    const view::Node* romeTile() {
        return scene->findWhere([this](const view::Node& n) {
            return view::showsComponent<Tile>(n) &&
                   testing_support::inputsOf<Tile>(*scene, &n).id_location != 0;
        });
    }

    // Taps the tile `Tile`, scrolled into view first.
    template <typename Tile>
    void openTile() {
        const view::Node* tile = romeTile<Tile>();
        ASSERT_TRUE(tile) << scene->dump();
        for (const view::Node* up = tile->parent(); up; up = up->parent())
            if (up->element().typeName() == "ScrollView" && up->frame().size.height > 400) {
                scene->setScrollOffset(
                    up, {0, std::max(0.0, tile->frame().origin.y - up->frame().origin.y - 200)});
                scene->runUntilIdle();
                break;
            }
        scene->tap(romeTile<Tile>());
        scene->runUntilIdle();
    }

    // One mark as the chart draws it: its kind, its hour, the value it shows and its height.
    struct Drawn {
        platform::chart::MarkKind kind;
        double hour, value, y;
        friend bool operator==(const Drawn&, const Drawn&) = default;
        friend std::ostream& operator<<(std::ostream& out, const Drawn& d) {
            return out << int(d.kind) << "@" << d.hour << ":" << d.value << "/" << d.y;
        }
    };

    static const view::Node* chartIn(const view::Node& node) {
        if (platform::chart::layoutOf(node)) return &node;
        for (const auto& child : node.children())
            if (const view::Node* found = chartIn(*child)) return found;
        return nullptr;
    }

    // Whether the shown page's 24 points have all risen.
    template <typename Page>
    bool risen() {
        const view::Node* page = scene->find<Page>();
        if (!page || view::componentState<Page>(*page)->points->size() != 24) return false;
        const auto& points = *view::componentState<Page>(*page)->points;
        return std::all_of(points.begin(), points.end(), [](const auto& p) { return p.animate; });
    }

    // What the shown page's chart draws once the animations under way have ended: every mark
    // but the rules (the current hour's rule stands where the clock says).
    template <typename Page>
    std::optional<std::vector<Drawn>> drawn() {
        if (!scene->find<Page>()) return std::nullopt;
        scene->runAnimations(2);
        const view::Node* chart = chartIn(*scene->find<Page>());
        if (!chart) return std::nullopt;
        std::vector<Drawn> out;
        for (const auto& m : platform::chart::layoutOf(*chart)->marks)
            if (m.kind != platform::chart::MarkKind::rule)
                out.push_back({m.kind, m.x.start, m.y, m.position.y});
        return out;
    }

    // Opens `Page` through `Tile` once after a load for what its chart draws then; goes back (the
    // tab's appearance starts a load, its forecast held by the devserver) and opens it again while
    // the forecast is on the way. Once it has come, the chart draws the same.
    template <typename Tile, typename Page>
    void check(const char* name) {
        SCOPED_TRACE(name);
        openTile<Tile>();
        std::optional<std::vector<Drawn>> before;
        ASSERT_TRUE(settle([&] { return risen<Page>(); })) << scene->dump();
        before = drawn<Page>();
        ASSERT_TRUE(before && !before->empty());

        testing_support::DevserverFault held;
        held.path = "/forecast";
        held.hold = true;
        held.count = 1;
        ASSERT_TRUE(devserver().setFault(held));
        ASSERT_TRUE(scene->goBack());
        // The layout has come; the forecast has not.
        ASSERT_TRUE(settle([&] { return tab->userComponentsLoaded.get() == 1; }));
        ASSERT_EQ(tab->allWeatherDataLoaded.get(), 0);
        openTile<Tile>();
        ASSERT_TRUE(scene->find<Page>());
        ASSERT_TRUE(devserver().releaseHeld(held.path));
        ASSERT_TRUE(settle([&] { return tab->allWeatherDataLoaded.get() == 1; }));
        std::optional<std::vector<Drawn>> after;
        // The points rise on the main queue; a chart that stays flat at 0 never matches (nor
        // rises, for a day without rain).
        settle([&] {
            after = drawn<Page>();
            return risen<Page>() && after == before;
        });
        EXPECT_TRUE(risen<Page>());
        EXPECT_EQ(after, before);

        ASSERT_TRUE(scene->goBack());
        ASSERT_TRUE(settle([&] { return loaded(); }));
    }

    location_testing::FakeSensors sensors;
    std::shared_ptr<WeatherScreen> tab;
    std::unique_ptr<view::testing::Scene> scene;
};

}  // namespace

TEST_F(WeatherViewChartPagesTest, APageOpenedDuringTheReloadShowsTheForecastWhenItComes) {
    mountOnRome();
    check<InstrumentsBarometerView, InstrumentsBarometerDetailView>("barometer");
    check<InstrumentsHygrometerView, InstrumentsHygrometerDetailView>("hygrometer");
    check<InstrumentsSkyView, InstrumentsSkyDetailView>("sky");
    check<InstrumentsThermometerView, InstrumentsThermometerDetailView>("thermometer");
    check<InstrumentsUvMeterView, InstrumentsUvMeterDetailView>("UV meter");
    check<InstrumentsAnemometerView, InstrumentsAnemometerDetailView>("anemometer");
    check<InstrumentsPluviometerView, InstrumentsPluviometerDetailView>("pluviometer");
    check<InstrumentsVisibilityView, InstrumentsVisibilityDetailView>("visibility");
}
