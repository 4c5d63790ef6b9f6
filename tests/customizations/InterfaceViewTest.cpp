// The saved-places editor: its reply rules as tables on the mounted page, then deletes and moves
// against the devserver with the backend's answers varied.
#include <gtest/gtest.h>

#include "CustomizationsTestSupport.h"
#include "customizations/InterfaceComponentView.h"
#include "customizations/InterfaceView.h"
#include "platform/core/NotificationCenter.h"
#include "state/LocalizedString.h"

namespace {

using customizations_testing::CustomizationsTest;
using Row = LocationUserComponentsViewLocalDB;
using Rows = InterfaceView::Rows;
using Alert = InterfaceView::ActiveAlert;
namespace view = platform::view;

Row entry(std::int64_t id, const std::string& name, std::int64_t cards = 1, std::int64_t current = 0) {
    Row row;
    row.id = id;
    row.name = name;
    row.current = current;
    row.user_components_num = cards;
    return row;
}

std::vector<std::string> names(const Rows& rows) {
    std::vector<std::string> out;
    for (const Row& r : rows) out.push_back(r.name.value_or(""));
    return out;
}

class InterfaceViewTest : public CustomizationsTest {
  protected:
    void SetUp() override {
        CustomizationsTest::SetUp();
        sensors.position->setStatus(platform::sensors::authorization::authorizedWhenInUse);
    }
    InterfaceView::State& page() { return scene->state<InterfaceView>(); }
    std::string header(const char* key) { return localizedString(key, "AddComponentsView"); }
    // Mounts the editor with the places the backend holds and waits for them.
    void mountWithPlaces(std::size_t saved) {
        mount(view::View(InterfaceView{}));
        ASSERT_TRUE(settle([&] { return page().location->size() == saved; }));
        userSettings->updateDashboardFromInterface = false;
    }
};

TEST_F(InterfaceViewTest, WhatEachLoadReplyShows) {
    mount(view::View(InterfaceView{}));
    ASSERT_TRUE(testing_support::drainUntilQuiet(*queue, [&] {
        scene->runUntilIdle();
        return requests("location_components_num") >= 1;
    }));
    struct Case {
        std::optional<std::int64_t> status;
        Rows current, saved;
        std::vector<std::string> shownCurrent, shownSaved;
        bool alert;
    };
    const Rows before{entry(9, "Kept")};
    const Case cases[] = {
        {0, {entry(0, "", 0, 1)}, {entry(0, "")}, {}, {}, false},  // the placeholders show as nothing
        {1, {}, {}, {}, {}, true},                                 // no places at all
        {1, {entry(1, "Here", 1, 1)}, {entry(2, "Oslo")}, {"Here"}, {"Oslo"}, false},
        {1, {entry(1, "Here", 1, 1)}, {}, {"Here"}, {}, false},
        {2, {entry(1, "Here", 1, 1)}, {entry(2, "Oslo")}, {}, {"Kept"}, true},
        {7, {entry(1, "Here", 1, 1)}, {entry(2, "Oslo")}, {}, {"Kept"}, false},
        {std::nullopt, {}, {entry(2, "Oslo")}, {}, {"Kept"}, false},
    };
    for (const auto& c : cases) {
        page().locationCurrent = Rows{};
        page().location = before;
        page().showAlert = false;
        page().activeAlert = Alert::checkDeleteLocation;
        InterfaceView::handleLocationsReply(page(), c.status, c.current, c.saved);
        EXPECT_EQ(names(*page().locationCurrent), c.shownCurrent) << c.status.value_or(-99);
        EXPECT_EQ(names(*page().location), c.shownSaved) << c.status.value_or(-99);
        EXPECT_EQ(*page().showAlert, c.alert) << c.status.value_or(-99);
        if (c.alert) {
            EXPECT_EQ(*page().activeAlert, Alert::noLocation);
        }
    }
}

TEST_F(InterfaceViewTest, TheDeviceSectionShowsForExactlyOneEntry) {
    mount(view::View(InterfaceView{}));
    ASSERT_TRUE(testing_support::drainUntilQuiet(*queue, [&] {
        scene->runUntilIdle();
        return requests("location_components_num") >= 1;
    }));
    const std::pair<Rows, bool> cases[] = {
        {{}, false},
        {{entry(1, "", 1, 1)}, true},
        {{entry(1, "", 1, 1), entry(2, "", 1, 1)}, false},
    };
    for (const auto& [current, shown] : cases) {
        page().locationCurrent = current;
        page().location = Rows{};
        scene->runUntilIdle();
        EXPECT_EQ(scene->findText(header("add_components_current_location")) != nullptr, shown)
            << current.size();
        EXPECT_FALSE(scene->findText(header("add_components_favorites")));
    }
    page().location = Rows{entry(5, "Lima")};
    scene->runUntilIdle();
    EXPECT_TRUE(scene->findText(header("add_components_favorites")));
}

TEST_F(InterfaceViewTest, APlaceWithoutComponentsIsGreyAndAnswersWithAnAlert) {
    std::int64_t oslo = addPlace("Oslo", "59.91", "10.75");
    addPlace("Lima", "-12.04", "-77.03");
    placeCards(oslo, "1");
    mountWithPlaces(2);
    ASSERT_TRUE(scene->findIdentifier("interface_place_inactive"));
    scene->tap(scene->findText("Lima"));
    EXPECT_TRUE(*page().showAlert);
    EXPECT_EQ(*page().activeAlert, Alert::checkInsertLocation3);
    EXPECT_TRUE(scene->findText(localizedString("add_components_alert_3_title", "AddComponentsView")));
    scene->tap(scene->findText("OK"));
    EXPECT_TRUE(scene->find<InterfaceView>()) << "nothing opened";

    scene->tap(scene->findText("Oslo"));
    ASSERT_TRUE(scene->find<InterfaceComponentView>());
}

TEST_F(InterfaceViewTest, DeleteAndMoveRepliesAgainstTheReloadTheAlertAndTheSignal) {
    std::vector<std::int64_t> ids;
    for (const char* name : {"Oslo", "Lima", "Rome", "Kyiv", "Baku", "Doha"}) {
        ids.push_back(addPlace(name, "10.0", "10.0"));
        placeCards(ids.back(), "1");
    }
    mountWithPlaces(6);
    struct Case {
        bool move;
        std::string reply;
        bool reloads, signal;
        std::optional<Alert> alert;
    };
    const Case cases[] = {
        {false, R"({"response": 0})", false, true, Alert::checkDeleteLocation},
        {false, R"({"response": 3})", false, true, std::nullopt},
        {false, "drop", false, false, std::nullopt},
        {false, "", true, true, std::nullopt},  // the devserver's own answer: 1
        {true, R"({"response": 0})", false, true, Alert::checkOrderLocation},
        {true, R"({"response": 3})", false, true, std::nullopt},
        {true, "drop", false, false, std::nullopt},
        {true, "", true, true, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::string what = (c.move ? "move " : "delete ") + c.reply;
        userSettings->updateDashboardFromInterface = false;
        page().showAlert = false;
        scene->runUntilIdle();
        const std::string path = c.move ? "location_order" : "location_delete";
        if (!c.reply.empty()) answerOnce(path + ".php", c.reply);
        const auto loads = requests("location_components_num");
        const auto sent = requests(path);
        const Rows before = *page().location;
        ASSERT_GE(before.size(), 2u);
        const int last = int(before.size()) - 1;
        if (c.move) {
            InterfaceView::moveLocation(page(), page().self, {last}, last - 1);
            // The last two saved places swap at once.
            Rows expected = before;
            std::swap(expected[expected.size() - 1], expected[expected.size() - 2]);
            EXPECT_EQ(names(*page().location), names(expected)) << what;
        } else {
            InterfaceView::deleteLocation(page(), page().self, &InterfaceView::State::location, {last});
            EXPECT_EQ(page().location->size(), before.size() - 1) << what;
        }
        settleAfter(path, sent + 1);
        EXPECT_EQ(requests("location_components_num") > loads, c.reloads) << what;
        EXPECT_EQ(*userSettings->updateDashboardFromInterface, c.signal) << what;
        EXPECT_EQ(*page().showAlert, c.alert.has_value()) << what;
        if (c.alert) {
            EXPECT_EQ(*page().activeAlert, *c.alert) << what;
        }
    }
    // A move of the last row above the one before it is sent with their 1-based positions.
    const auto log = devserver().requestLog();
    EXPECT_NE(log.find("from_order=2"), std::string::npos);
    EXPECT_NE(log.find("to_order=1"), std::string::npos);
}

TEST_F(InterfaceViewTest, AReloadAfterADeleteThatFindsNoPlacesClosesThePage) {
    mount(view::View(InterfaceView{}));
    ASSERT_TRUE(testing_support::drainUntilQuiet(*queue, [&] {
        scene->runUntilIdle();
        return requests("location_components_num") >= 1;
    }));
    page().location = Rows{entry(1, "Oslo")};
    InterfaceView::handleReloadAfterDelete(page(), 1, Rows{entry(2, "Lima")});
    EXPECT_EQ(names(*page().location), std::vector<std::string>{"Lima"});
    InterfaceView::handleReloadAfterDelete(page(), -1, Rows{});
    EXPECT_EQ(names(*page().location), std::vector<std::string>{"Lima"});
    EXPECT_FALSE(*userSettings->moveToInterfaceView);
    InterfaceView::handleReloadAfterDelete(page(), 2, Rows{});
    EXPECT_TRUE(*userSettings->moveToInterfaceView);
    EXPECT_FALSE(*page().showAlert);

    // The no-places alert's button asks the hub to close the page as well.
    userSettings->moveToInterfaceView = false;
    InterfaceView::handleLocationsReply(page(), 1, {}, {});
    scene->runUntilIdle();
    ASSERT_TRUE(scene->findText(localizedString("interface_no_location_title", "InterfaceView")));
    scene->tap(scene->findText("OK"));
    EXPECT_TRUE(*userSettings->moveToInterfaceView);
    EXPECT_FALSE(*page().showAlert);
}

TEST_F(InterfaceViewTest, TheApplicationStateLinesAndNoReload) {
    mount(view::View(InterfaceView{}));
    ASSERT_TRUE(testing_support::drainUntilQuiet(*queue, [&] {
        scene->runUntilIdle();
        return requests("location_components_num") >= 1;
    }));
    const auto loads = requests("location_components_num");
    testing::internal::CaptureStdout();
    platform::core::NotificationCenter::defaultCenter().post(
        platform::core::NotificationCenter::willResignActive);
    platform::core::NotificationCenter::defaultCenter().post(
        platform::core::NotificationCenter::willEnterForeground);
    scene->runUntilIdle();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Moving to the background!"), std::string::npos);
    EXPECT_NE(out.find("Moving back to the foreground!"), std::string::npos);
    testing_support::drainFor(*queue, std::chrono::milliseconds(200));
    EXPECT_EQ(requests("location_components_num"), loads);
}

}  // namespace
