// The app in a real window with what it has in use when run: the devserver with its sample
// places, the local tables the app fills from it, and the simulated position, as the run command
// sets them. The dashboard and the component picker take real X input (XTest, on the test
// program's own display): the wheel, drags, the sideways wheel and a card lifted and dragged.

#include <cairo.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SignedInAppWindowTest.h"
#include "app/AppWindowContent.h"
#include "app/StratovaneApp.h"
#include "dashboard/WeatherView.h"
#include "editing/AddComponentsView.h"
#include "platform/core/GLibMainQueue.h"
#include "platform/core/Settings.h"
#include "platform/host/WindowHost.h"
#include "platform/sensors/LocationService.h"
#include "platform/view/LocalizedText.h"
#include "platform/view/Pixels.h"
#include "platform/view/ScrollView.h"
#include "support/DevserverFixture.h"
#include "support/SignedInDevice.h"
#include "support/TempHome.h"
#include "support/WindowDamage.h"
#include "support/WindowDriver.h"

namespace view = platform::view;
using platform::host::WindowHost;
using testing_support::WindowDriver;

namespace {

bool isPickerTile(const view::Node& node) {
    return node.element().accessibilityIdentifier().value_or("").rfind("add_components_tile_", 0) == 0;
}

bool isScrollView(const view::Node& node) {
    return node.element().typeName() == "ScrollView";
}

// Every scroll view on show inside `node`, outermost first.
void scrollViewsIn(const view::Node& node, std::vector<const view::Node*>& out) {
    if (isScrollView(node)) out.push_back(&node);
    for (const auto& child : node.children())
        if (node.element().showsChild(node, *child)) scrollViewsIn(*child, out);
}

// The outermost scroll view around `node` (the picker's list, around its grid of tiles).
const view::Node* outermostScrollViewAround(const view::Node* node) {
    const view::Node* found = nullptr;
    for (const view::Node* n = node; n; n = n->parent())
        if (isScrollView(*n)) found = n;
    return found;
}

class AppWindowDashboardTest : public SignedInAppWindowTest {
  public:
    // The devserver gives the user its sample places.
    static void SetUpTestSuite() { startDevserver({"--sample-places"}); }
    static void TearDownTestSuite() { stopDevserver(); }

  protected:
    void SetUp() override {
        // The weather tab's places, each with its dashboard, once their weather has come.
        openWindow([&] {
            const auto* weather = window->shownState<WeatherView>();
            return weather && weather->screen->totalLocation.get() > 1 &&
                   weather->screen->isWeatherLoaded.get() &&
                   window->shown([](const view::Node& n) { return n.element().typeName() == "PageStrip"; }) &&
                   settled();
        });
        if (HasFatalFailure()) return;
        // The first load can go out before the device's position is known, and the position's
        // arrival loads again: the tab is done once every page has its weather.
        ASSERT_TRUE(window->runUntil([&] { return screen().everyPageHasItsWeather() && settled(); }))
            << "a place never got its weather";
    }

    const WeatherScreen& screen() const { return *window->shownState<WeatherView>()->screen.get(); }
    // The card on show inside `within` (its drag source) whose texts include `name`.
    const view::Node* cardNamed(const std::string& name, const view::Node& within) const {
        std::function<bool(const view::Node&)> hasText = [&](const view::Node& n) {
            if (n.element().textContent(n) == name) return true;
            for (const auto& child : n.children())
                if (hasText(*child)) return true;
            return false;
        };
        std::function<const view::Node*(const view::Node&)> find =
            [&](const view::Node& n) -> const view::Node* {
            if (n.element().typeName() == "OnDrag") return hasText(n) ? &n : nullptr;
            for (const auto& child : n.children())
                if (n.element().showsChild(n, *child))
                    if (const view::Node* found = find(*child)) return found;
            return nullptr;
        };
        return find(within);
    }
    // The dashboard of a place when its page is at rest in the window: the page's scroll view.
    // The pager builds the places' pages in their order as they come on screen.
    const view::Node* dashboardOf(std::size_t place) const {
        const view::Node* strip =
            window->shown([](const view::Node& n) { return n.element().typeName() == "PageStrip"; });
        if (!strip || strip->children().size() <= place) return nullptr;
        const view::Node& page = *strip->children()[place];
        if (std::abs(page.frame().minX() - strip->frame().minX()) > 0.5) return nullptr;
        std::vector<const view::Node*> found;
        scrollViewsIn(page, found);
        return found.empty() ? nullptr : found.front();
    }
};

}  // namespace

TEST_F(AppWindowDashboardTest, TheWheelTurnedOverTheDashboardScrollsIt) {
    const view::Node* board = dashboardOf(0);
    ASSERT_TRUE(board);
    const view::Point over = board->visualFrame().center();
    ASSERT_TRUE(window->wheel(over, 2));
    ASSERT_TRUE(window->runUntil([&] { return scrollOffsetOf(*board).y > 0 && settled(); }));
    EXPECT_NEAR(scrollOffsetOf(*board).y, 2 * view::scrolling::wheelStep(board->frame().height()), 1e-6);
    ASSERT_TRUE(window->wheel(over, -2));
    ASSERT_TRUE(window->runUntil([&] { return scrollOffsetOf(*board).y == 0 && settled(); }));
    EXPECT_EQ(screen().selected_location.get(), 0);
}

TEST_F(AppWindowDashboardTest, TheSidewaysWheelTurnsToTheNextPlaceAndBack) {
    std::vector<std::int64_t> chosen;
    auto watch = window->shownState<WeatherView>()->screen->selected_location.sink(
        [&](const std::int64_t& place) { chosen.push_back(place); });
    chosen.clear();  // the value given on subscribing
    const view::Point over = dashboardOf(0)->visualFrame().center();
    // On a place: selected, and its page come to rest in the window (its cards may still move).
    auto onPlace = [&](std::int64_t place) {
        return window->runUntil(
            [&] { return screen().selected_location.get() == place && dashboardOf(std::size_t(place)); });
    };
    ASSERT_TRUE(window->wheel(over, 1, true));
    ASSERT_TRUE(onPlace(1));
    ASSERT_TRUE(window->shiftWheel(over, 1));
    ASSERT_TRUE(onPlace(2));
    ASSERT_TRUE(window->shiftWheel(over, -1));
    ASSERT_TRUE(onPlace(1));
    EXPECT_EQ(chosen, std::vector<std::int64_t>({1, 2, 1}));
}

TEST_F(AppWindowDashboardTest, ADragStartingOnAPickerTileScrollsThePickerAndPicksNothing) {
    ASSERT_TRUE(window->click(window->shownIdentifier("weather_add_components")));
    ASSERT_TRUE(window->runUntil([&] {
        const auto* picker = window->shownState<AddComponentsView>();
        return picker && *picker->componentsLoaded == 1 && window->shown(isPickerTile) && settled();
    })) << "the component picker shows no tiles";
    // A tile in the window's lower half, so that the drag up stays inside the picker.
    const view::Rect bounds = window->shownComponent<AddComponentsView>()->visualFrame();
    const view::Node* tile = window->shown([&](const view::Node& n) {
        return isPickerTile(n) && n.visualFrame().midY() > bounds.midY() &&
               n.visualFrame().maxY() < bounds.maxY();
    });
    ASSERT_TRUE(tile);
    const view::Node* scroll = outermostScrollViewAround(tile);
    ASSERT_TRUE(scroll);
    const double before = scrollOffsetOf(*scroll).y;
    const view::Point start = tile->visualFrame().center();
    ASSERT_TRUE(window->mouseDrag(start, {start.x, start.y - 150}));
    ASSERT_TRUE(window->runUntil([&] { return settled(); }));
    EXPECT_GT(scrollOffsetOf(*scroll).y, before + 100);
    const auto* picker = window->shownState<AddComponentsView>();
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->selected_components->empty());
    EXPECT_FALSE(*picker->canAdd);
}

// Once every place's page has been shown, the window at rest on the first place's dashboard asks
// for no more frames: what moves on the pages off screen waits until they come back.
TEST_F(AppWindowDashboardTest, AtRestAfterEveryPlaceWasShownTheWindowAsksForNoFrames) {
    const auto places = std::size_t(screen().totalLocation.get());
    ASSERT_GT(places, 1u);
    const view::Point over = dashboardOf(0)->visualFrame().center();
    auto onPlace = [&](std::size_t place) {
        return window->runUntil(
            [&] { return screen().selected_location.get() == std::int64_t(place) && dashboardOf(place); });
    };
    for (std::size_t place = 1; place < places; ++place) {
        ASSERT_TRUE(window->shiftWheel(over, 1));
        ASSERT_TRUE(onPlace(place)) << "place " << place;
    }
    for (std::size_t place = places - 1; place-- > 0;) {
        ASSERT_TRUE(window->shiftWheel(over, -1));
        ASSERT_TRUE(onPlace(place)) << "place " << place;
    }
    EXPECT_TRUE(window->runUntil([&] { return settled() && !host->frameRequested(); }))
        << "the window keeps asking for frames";
    // What is ready to run now asks for none either.
    const int requested = host->framesRequested();
    for (int i = 0; i < 1000 && g_main_context_pending(nullptr); ++i)
        g_main_context_iteration(nullptr, FALSE);
    EXPECT_EQ(host->framesRequested(), requested);
    EXPECT_FALSE(host->frameRequested());
}

// At rest on the first place's dashboard, with the clock card below the fold: its timer draws
// nothing there, and the compass (lying still, as the simulated one does) draws nothing at all,
// so the window asks for no frame. Scrolled to the clock card, the window draws a frame for each
// step of its hands that damages the card and not the window; a card that moves for ever beside
// it (the rain gauge's wave) draws its own frames, each as small. At rest there, the window
// draws one frame a second and sends the display the clock card's pixels alone.
TEST_F(AppWindowDashboardTest, AtRestTheWindowDrawsOnlyWhatItsTimersChangeOnScreen) {
    const view::Node* board = dashboardOf(0);
    ASSERT_TRUE(board);
    auto clockCard = [&] {
        return window->shown([](const view::Node& n) { return n.element().typeName() == "ClockView"; });
    };
    // Far below the fold the card is not built yet; built, it lies below the window.
    if (const view::Node* clock = clockCard()) {
        ASSERT_GT(clock->visualFrame().minY(), board->visualFrame().maxY()) << "the clock card is on screen";
    }
    ASSERT_TRUE(window->runUntil([&] { return settled() && !host->frameRequested(); }));
    // Three of the clock's seconds.
    const int requested = host->framesRequested(), drawn = host->framesDrawn();
    const gint64 until = g_get_monotonic_time() + 3 * G_USEC_PER_SEC;
    while (g_get_monotonic_time() < until)
        if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(2000);
    EXPECT_EQ(host->framesRequested(), requested);
    EXPECT_EQ(host->framesDrawn(), drawn);

    // The clock card scrolled into the window, a wheel step at a time; each step draws a frame.
    const view::Point over = board->visualFrame().center();
    auto clockBelow = [&] {
        return !clockCard() || clockCard()->visualFrame().maxY() > board->visualFrame().maxY();
    };
    for (int i = 0; i < 200 && clockBelow(); ++i) {
        ASSERT_TRUE(window->wheel(over, 1));
        ASSERT_TRUE(window->frames(1));
    }
    ASSERT_TRUE(window->frames(2));
    // At rest: whatever the scroll set going (a card built on the way in and its first frames) has
    // ended, however long a loaded machine took for it.
    ASSERT_TRUE(window->runUntil([&] { return settled(); }));
    ASSERT_TRUE(clockCard());
    const view::Rect card = clockCard()->visualFrame();
    ASSERT_GE(card.minY(), board->visualFrame().minY());
    ASSERT_LE(card.maxY(), board->visualFrame().maxY());
    const double window_area = board->visualFrame().width() * board->visualFrame().height();
    // The compass beside it, in the sample layout, draws nothing: it lies still.
    const view::Node* compassCard =
        window->shown([](const view::Node& n) { return n.element().typeName() == "InstrumentsCompassView"; });
    const std::optional<view::Rect> compass =
        compassCard ? std::optional(compassCard->visualFrame().intersection(board->visualFrame()))
                    : std::nullopt;
    for (int second = 0; second < 3; ++second) {
        // Every frame until one draws the clock: each damages a card, not the window.
        int frame = host->framesDrawn();
        bool clock = false;
        ASSERT_TRUE(window->runUntil([&] {
            if (host->framesDrawn() == frame) return false;
            frame = host->framesDrawn();
            double area = 0;
            for (const view::Rect& r : host->areaDrawnAnew()) {
                area += r.width() * r.height();
                clock = clock || r.intersects(card);
                if (compass) {
                    EXPECT_FALSE(r.intersects(*compass)) << "the compass moved";
                }
            }
            EXPECT_LT(area, window_area / 3) << "frame " << frame;
            return clock;
        })) << "the clock stands still";
    }

    // Left at rest there, the window draws a frame a second, and what it sends the display of
    // each is the clock card's alone.
    testing_support::WindowDamage damage(WindowDriver::drawingAreaIn(host->window()));
    ASSERT_TRUE(damage.ready()) << "no X Damage extension";
    damage.take();
    std::vector<view::Rect> sent;
    const int drawnBefore = host->framesDrawn();
    const gint64 start = g_get_monotonic_time();
    while (g_get_monotonic_time() < start + 3 * G_USEC_PER_SEC) {
        if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(2000);
        for (const view::Rect& r : damage.take()) sent.push_back(r);
    }
    const double seconds = double(g_get_monotonic_time() - start) / G_USEC_PER_SEC;
    EXPECT_LE(host->framesDrawn() - drawnBefore, int(seconds) + 1) << "frames in " << seconds << " s";
    EXPECT_FALSE(sent.empty()) << "the clock stands still";
    // The card's frame, rounded out to whole points.
    const view::Rect cardArea = card.insetBy(-1, -1);
    for (const view::Rect& r : sent)
        EXPECT_TRUE(r.minX() >= cardArea.minX() && r.minY() >= cardArea.minY() &&
                    r.maxX() <= cardArea.maxX() && r.maxY() <= cardArea.maxY())
            << "sent " << r.minX() << "," << r.minY() << " " << r.width() << "x" << r.height()
            << " beside the card at " << card.minX() << "," << card.minY() << " " << card.width() << "x"
            << card.height();
}

// A card lifted by a long press and dragged over its neighbour below, on the dashboard scrolled
// down to the sensors: the neighbour takes the lifted card's place at once, and the lifted card
// shows under the pointer at the spot where it was grabbed, drawn as it was in its place, the
// cards beneath it covered.
TEST_F(AppWindowDashboardTest, ALiftedCardStaysUnderThePointerWhereItWasGrabbed) {
    const view::Node* board = dashboardOf(0);
    ASSERT_TRUE(board);
    const view::Rect shownBoard = board->visualFrame();
    const std::string humidityName = view::localizedText("components_humidity"),
                      sunriseName = view::localizedText("components_sunrise");
    auto humidity = [&] { return cardNamed(humidityName, *board); };
    // Scrolled a wheel step at a time until the humidity card and the one below it show whole,
    // clear of the page dots at the bottom, with room below for the lifted card.
    for (int i = 0; i < 100 && !(humidity() && humidity()->visualFrame().minY() < shownBoard.minY() + 200);
         ++i) {
        ASSERT_TRUE(window->wheel(shownBoard.center(), 1));
        ASSERT_TRUE(window->frames(1));
    }
    testing_support::WindowDamage damage(WindowDriver::drawingAreaIn(host->window()));
    ASSERT_TRUE(damage.ready()) << "no X Damage extension";
    ASSERT_TRUE(window->runUntil([&] { return settled(); }));
    ASSERT_GT(scrollOffsetOf(*board).y, 0);
    const view::Node* lifted = humidity();
    ASSERT_TRUE(lifted);
    const view::Rect card = lifted->visualFrame();
    ASSERT_GE(card.minY(), shownBoard.minY());
    const view::Node* grid = lifted;
    while (grid && grid->element().typeName() != "LazyVGrid") grid = grid->parent();
    ASSERT_TRUE(grid);
    const view::Node* below = cardNamed(sunriseName, *grid);
    ASSERT_TRUE(below);
    const view::Rect neighbour = below->visualFrame();
    ASSERT_NEAR(neighbour.minX(), card.minX(), 0.5);
    ASSERT_GT(neighbour.minY(), card.maxY());
    const Pixels before = window->onDisplayAtRest(damage);

    // Held at a point off its centre until it lifts, then taken over the neighbour, to a point
    // where the lifted card covers parts of four cards and the gaps between them.
    const view::Point grab{std::round(card.minX() + 40), std::round(card.minY() + 50)};
    ASSERT_TRUE(window->pointerTo(grab));
    ASSERT_TRUE(window->mousePress());
    ASSERT_TRUE(window->runUntil([&] { return bool(host->graph().pointerCapture()); }))
        << "the card never lifted";
    const view::Point to{std::round(neighbour.minX() + 100), std::round(neighbour.minY() + 120)};
    ASSERT_TRUE(window->mouseMoveTo(to));
    ASSERT_TRUE(window->runUntil([&] {
        return humidity() && humidity()->visualFrame().minY() > card.maxY();
    })) << "the cards did not change places";
    const Pixels after = window->onDisplayAtRest(damage);
    const view::Point at{card.minX() + (to.x - grab.x), card.minY() + (to.y - grab.y)};
    ASSERT_LE(at.y + card.height(), shownBoard.maxY());
    // Its rounded corners show what lies beneath.
    const auto d = difference(before, card, after, at, 20, 8);
    EXPECT_LT(d.shareBeyond, 0.002) << "the lifted card's pixels differ from the card's at " << at.x << ","
                                    << at.y << " (largest " << d.largest << ")";
    ASSERT_TRUE(window->mouseRelease());
    EXPECT_TRUE(window->runUntil([&] { return !host->graph().pointerCapture() && settled(); }));
}
