// The places tab's rows in a real window (under Xvfb in the test run), clicked and dragged with
// the X server's own pointer, against the devserver: a row answers wherever on it the click
// lands, and a row dragged by its move handle shows lifted under the pointer.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "LocationTestSupport.h"
#include "location/LocationView.h"
#include "platform/core/GLibMainQueue.h"
#include "platform/host/WindowHost.h"
#include "platform/view/LocalizedText.h"
#include "platform/view/ScrollView.h"
#include "state/LocalizedString.h"
#include "support/WindowDamage.h"
#include "support/WindowDriver.h"

namespace {

namespace view = platform::view;

class PlaceRowsWindowTest : public location_testing::DevserverPlacesTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(testing_support::WindowDriver::realInputReady());
        DevserverPlacesTest::SetUp();
        platform::core::MainQueue::install(std::make_shared<platform::core::GLibMainQueue>());
    }

    // The places tab in a window of its own, shown.
    std::unique_ptr<platform::host::WindowHost> showPlacesTab() {
        view::Binding<int> selected([this] { return tab_; }, [this](int v) { tab_ = v; });
        auto host = std::make_unique<platform::host::WindowHost>(
            view::View(view::NavigationView(view::View(LocationView{selected})))
                .environmentObject(std::make_shared<UserSettings>()));
        host->show();
        return host;
    }

    // The tab the tab bar would show: the places tab's rows choose another.
    int tab_ = 1;
};

TEST_F(PlaceRowsWindowTest, AGreyedRowAnswersAnywhereOnTheRowAsAnActiveOneDoes) {
    placeCard(addPlace("Oslo", "59.91", "10.75"));
    addPlace("Lima", "-12.04", "-77.03");  // no cards: greyed out
    const auto placesTab = showPlacesTab();
    platform::host::WindowHost& host = *placesTab;
    testing_support::WindowDriver window(host);
    ASSERT_TRUE(window.ready());
    // Once the rows have their weather, they stay as they are.
    ASSERT_TRUE(window.runUntil([&] {
        const auto* screen = window.shownState<LocationView>();
        return screen && *screen->weatherLoaded && window.shownText("Lima") && window.shownText("Oslo");
    }));
    ASSERT_TRUE(window.runUntil([&] { return !host.graph().needsUpdate(); }));

    // The greyed row, clicked in its empty middle: the alert that it has no cards.
    const view::Rect lima = window.shownIdentifier("location_row_1")->visualFrame();
    const view::Rect row = [&] {
        const view::Node* n = window.shownIdentifier("location_row_1");
        while (n && n->element().accessibilityIdentifier() != std::string(view::list::kRowIdentifier))
            n = n->parent();
        return n ? n->visualFrame() : lima;
    }();
    ASSERT_TRUE(window.mouseClick({row.minX() + row.width() * 0.7, row.midY()}));
    const std::string title = localizedString("add_components_alert_3_title", "AddComponentsView");
    ASSERT_TRUE(window.runUntil([&] { return window.shownText(title) != nullptr; }));
    const auto* screen = window.shownState<LocationView>();
    ASSERT_TRUE(screen);
    EXPECT_EQ(*screen->activeAlert, LocationView::ActiveAlert::checkInsertLocation3);
    ASSERT_TRUE(window.mouseClick(window.shownText(localizedString("OK", ""))->visualFrame().center()));
    ASSERT_TRUE(window.runUntil([&] { return !window.shownText(title); }));

    // The active row, clicked as far from its texts: it opens the place on the weather tab.
    const view::Node* oslo = window.shownIdentifier("location_row_0");
    while (oslo && oslo->element().accessibilityIdentifier() != std::string(view::list::kRowIdentifier))
        oslo = oslo->parent();
    ASSERT_TRUE(oslo);
    const view::Rect active = oslo->visualFrame();
    ASSERT_TRUE(window.mouseClick({active.maxX() - 6, active.minY() + 4}));
    EXPECT_TRUE(window.runUntil([&] { return tab_ == 0; }));
    host.close();
}

// The list of places in edit mode, scrolled down: a place's row dragged by its move handle
// lifts and shows under the pointer where its handle was grabbed, drawn as it is in its place,
// the rows beneath it covered; let go, it moves there.
TEST_F(PlaceRowsWindowTest, ARowDraggedByItsHandleShowsLiftedUnderThePointer) {
    const std::vector<std::string> names = {"Oslo",  "Lima",  "Rome",  "Kyiv",  "Quito", "Hanoi", "Accra",
                                            "Cairo", "Dakar", "Tunis", "Sofia", "Minsk", "Perth", "Paris",
                                            "Seoul", "Tokyo", "Delhi", "Dubai", "Doha",  "Riga"};
    for (const std::string& name : names) placeCard(addPlace(name, "10.0", "10.0"));
    const auto placesTab = showPlacesTab();
    platform::host::WindowHost& host = *placesTab;
    testing_support::WindowDriver window(host);
    ASSERT_TRUE(window.ready());
    ASSERT_TRUE(window.runUntil([&] {
        const auto* screen = window.shownState<LocationView>();
        return screen && *screen->weatherLoaded && window.shownText(names.front());
    }));
    ASSERT_TRUE(window.mouseClick(window.shownText(view::localizedText("Edit"))->visualFrame().center()));
    auto handles = [&] {
        std::vector<const view::Node*> found;
        window.shown([&](const view::Node& n) {
            if (n.element().accessibilityIdentifier() == std::string(view::list::kReorderHandleIdentifier))
                found.push_back(&n);
            return false;
        });
        return found;
    };
    ASSERT_TRUE(window.runUntil([&] { return !handles().empty() && !host.graph().needsUpdate(); }));
    const view::Node* list = handles().front();
    while (list && list->element().typeName() != "ScrollView") list = list->parent();
    ASSERT_TRUE(list);
    const view::Rect shown = list->visualFrame();
    ASSERT_TRUE(window.wheel(shown.center(), 3));
    ASSERT_TRUE(window.runUntil([&] { return view::scrollOffsetOf(*list).y > 0; }))
        << "the list did not scroll";
    testing_support::WindowDamage damage(testing_support::WindowDriver::drawingAreaIn(host.window()));
    ASSERT_TRUE(damage.ready()) << "no X Damage extension";
    // The row of the first handle in the upper half of the list, with room below it.
    const view::Node* handle = nullptr;
    ASSERT_TRUE(window.runUntil([&] {
        for (const view::Node* h : handles())
            if (h->visualFrame().minY() > shown.minY() + 40 && h->visualFrame().maxY() < shown.midY()) {
                handle = h;
                return !host.graph().needsUpdate() && !host.graph().isAnimating();
            }
        return false;
    }));
    const view::Node* row = handle;
    while (row && row->element().accessibilityIdentifier() != std::string(view::list::kRowIdentifier))
        row = row->parent();
    ASSERT_TRUE(row);
    const view::Rect place = row->visualFrame();
    const Pixels before = window.onDisplayAtRest(damage);

    // Taken down by a row and a half, to where the lifted row covers parts of two others.
    const view::Point grab{std::round(handle->visualFrame().midX()),
                           std::round(handle->visualFrame().midY())};
    const view::Point to{grab.x, std::round(grab.y + place.height() * 1.5)};
    ASSERT_TRUE(window.pointerTo(grab));
    ASSERT_TRUE(window.mousePress());
    ASSERT_TRUE(window.mouseMoveTo(to));
    const Pixels after = window.onDisplayAtRest(damage);
    const view::Point at{place.minX(), place.minY() + (to.y - grab.y)};
    const auto d = difference(before, place, after, at, 0, 8);
    EXPECT_LT(d.shareBeyond, 0.002) << "the lifted row's pixels differ from the row's at " << at.x << ","
                                    << at.y << " (largest " << d.largest << ")";
    const std::size_t sent = requests("location_order");
    ASSERT_TRUE(window.mouseRelease());
    EXPECT_TRUE(window.runUntil([&] { return requests("location_order") > sent; })) << "the row did not move";
    host.close();
}

}  // namespace
