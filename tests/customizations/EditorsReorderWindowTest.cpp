// The three list editors in a real window (under Xvfb in the test run), their rows dragged by the
// move handles with the X server's own pointer, against the devserver: a row dropped on another
// row takes that row's place, and the backend hears the same move.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <set>
#include <thread>

#include "CustomizationsTestSupport.h"
#include "customizations/InterfaceComponentView.h"
#include "customizations/InterfaceComponentsView.h"
#include "customizations/InterfaceView.h"
#include "platform/core/GLibMainQueue.h"
#include "platform/host/WindowHost.h"
#include "support/DevserverRequests.h"
#include "support/WindowDriver.h"

namespace {

namespace view = platform::view;
using Names = std::vector<std::string>;

class EditorsReorderWindowTest : public location_testing::DevserverPlacesTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(testing_support::WindowDriver::realInputReady());
        DevserverPlacesTest::SetUp();
        platform::core::MainQueue::install(std::make_shared<platform::core::GLibMainQueue>());
    }
    void TearDown() override {
        window.reset();
        if (host) host->close();
        host.reset();
        DevserverPlacesTest::TearDown();
    }

    void open(view::View page) {
        host = std::make_unique<platform::host::WindowHost>(view::View(view::NavigationView(std::move(page)))
                                                                .environmentObject(settings_)
                                                                .environmentObject(store_));
        host->show();
        window = std::make_unique<testing_support::WindowDriver>(*host);
        ASSERT_TRUE(window->runUntil([&] { return host->framesDrawn() > 0; }));
    }
    // Every node on show that `wanted` picks, in tree order.
    std::vector<const view::Node*> all(const std::function<bool(const view::Node&)>& wanted) {
        std::vector<const view::Node*> found;
        window->shown([&](const view::Node& n) {
            if (wanted(n)) found.push_back(&n);
            return false;
        });
        return found;
    }
    std::vector<const view::Node*> handles() {
        return all([](const view::Node& n) {
            return n.element().accessibilityIdentifier() == std::string(view::list::kReorderHandleIdentifier);
        });
    }
    // The first text of each row that moves, top to bottom.
    Names movableRows() {
        Names names;
        for (const view::Node* handle : handles()) {
            const view::Node* row = handle;
            while (row && row->element().accessibilityIdentifier() != std::string(view::list::kRowIdentifier))
                row = row->parent();
            std::string first;
            std::function<void(const view::Node&)> walk = [&](const view::Node& n) {
                if (auto text = n.element().textContent(n); text && first.empty() && !text->empty())
                    first = *text;
                for (const auto& child : n.children()) walk(*child);
            };
            if (row) walk(*row);
            names.push_back(first);
        }
        return names;
    }
    // In edit mode, drags the first movable row's handle onto the row `rows` below it, and expects
    // the move on screen and on the backend: 1-based positions before and after.
    // `reloaded`, when given, tells that the reload the answer brings has reached the rows.
    void dragFirstRowDown(int rows, const std::string& path, const std::function<bool()>& reloaded = {}) {
        SCOPED_TRACE(std::to_string(rows) + " rows down");
        const Names before = movableRows();
        ASSERT_GT(int(before.size()), rows);
        const auto grips = handles();
        const view::Point from = grips.front()->visualFrame().center();
        const view::Point onto{from.x, grips[std::size_t(rows)]->visualFrame().center().y};
        const std::size_t sent = requests(path);
        ASSERT_TRUE(window->mouseDrag(from, onto, 12));
        Names expected = before;
        std::rotate(expected.begin(), expected.begin() + 1, expected.begin() + rows + 1);
        ASSERT_TRUE(window->runUntil([&] { return requests(path) > sent; }));
        const std::string line = testing_support::lastRequestLine(devserver(), path);
        EXPECT_NE(line.find("from_order=1"), std::string::npos) << line;
        EXPECT_NE(line.find("to_order=" + std::to_string(rows + 1)), std::string::npos) << line;
        // Shown at once, and again after the reload that the backend's answer brings (the next
        // request after the move); the next drag waits for it, since a reload rebuilds the rows.
        EXPECT_TRUE(window->runUntil([&] { return movableRows() == expected; }))
            << testing::PrintToString(movableRows());
        EXPECT_TRUE(window->runUntil([&] { return *settings_->updateDashboardFromInterface; }));
        settings_->updateDashboardFromInterface = false;
        EXPECT_TRUE(window->runUntil([&] {
            const std::string log = devserver().requestLog();
            const auto move = log.rfind(path);
            return move != std::string::npos && log.find('\n', log.find('\n', move) + 1) != std::string::npos;
        }));
        if (reloaded) {
            EXPECT_TRUE(window->runUntil(reloaded));
        }
        EXPECT_TRUE(window->runUntil([&] { return laidOut() && movableRows() == expected; }))
            << testing::PrintToString(movableRows());
    }
    void edit() {
        ASSERT_TRUE(
            window->mouseClick(window->shownText(view::localizedText("Edit"))->visualFrame().center()));
        ASSERT_TRUE(window->runUntil([&] { return !handles().empty(); }));
        ASSERT_TRUE(laidOut());
    }
    // The window's tree has taken in every change: what is found is where it is drawn.
    bool laidOut() {
        return window->runUntil([&] { return !host->graph().needsUpdate(); });
    }
    void placeCards(std::int64_t idLocation, const std::string& cards) {
        devserver().post("api/1_7/components_add.php",
                         "id_location=" + std::to_string(idLocation) + "&id_components=" + cards);
    }

    std::shared_ptr<UserSettings> settings_ = std::make_shared<UserSettings>();
    std::shared_ptr<Store> store_ = std::make_shared<Store>();
    std::unique_ptr<platform::host::WindowHost> host;
    std::unique_ptr<testing_support::WindowDriver> window;
};

}  // namespace

TEST_F(EditorsReorderWindowTest, SavedPlacesLandOnTheRowUnderThePointer) {
    for (const char* name : {"Oslo", "Lima", "Rome", "Kyiv", "Quito", "Hanoi", "Accra"})
        placeCard(addPlace(name, "10.0", "10.0"));
    open(view::View(InterfaceView{}));
    ASSERT_TRUE(window->ready());
    ASSERT_TRUE(window->runUntil([&] { return window->shownText("Accra") != nullptr; }));
    edit();
    for (int rows : {1, 2, 5}) dragFirstRowDown(rows, "location_order");
}

TEST_F(EditorsReorderWindowTest, APlacesComponentsLandOnTheRowUnderThePointer) {
    const std::int64_t place = addPlace("Oslo", "59.91", "10.75");
    placeCards(place, "17,19,1,10,12,24");  // one card of each of the six components
    open(view::View(InterfaceComponentView(place)));
    ASSERT_TRUE(window->ready());
    ASSERT_TRUE(window->runUntil([&] {
        const auto* page = window->shownState<InterfaceComponentView>();
        return page && page->componentUserComponentsLocalDB->size() == 6;
    }));
    edit();
    // A reload reads the cards anew, each under a new id: the rows are built again, and a drag
    // begun before that would lose its row.
    auto ids = [&] {
        std::set<std::string> out;
        if (const auto* page = window->shownState<InterfaceComponentView>())
            for (const auto& row : *page->componentUserComponentsLocalDB) out.insert(row.id.uuidString());
        return out;
    };
    for (int rows : {1, 2, 5}) {
        const std::set<std::string> before = ids();
        dragFirstRowDown(rows, "component_order", [&] {
            const auto now = ids();
            return !now.empty() &&
                   std::none_of(now.begin(), now.end(), [&](const auto& id) { return before.count(id); });
        });
    }
}

TEST_F(EditorsReorderWindowTest, AComponentsItemsLandOnTheRowUnderThePointer) {
    const std::int64_t place = addPlace("Oslo", "59.91", "10.75");
    placeCards(place, "1,3,4,7,8,9,14");  // seven of the sensors
    auto model = std::make_shared<UserComponentsViewModel>();
    std::optional<std::int64_t> component;
    model->fetchComponentKinds(
        place, [&](std::optional<std::int64_t> status, const InterfaceComponentView::Rows& kinds) {
            if (status == 1 && !kinds.empty()) component = kinds.front().id_component;
        });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!component && std::chrono::steady_clock::now() < deadline)
        if (!g_main_context_iteration(nullptr, FALSE))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(component);
    open(view::View(InterfaceComponentsView(place, *component)));
    ASSERT_TRUE(window->ready());
    ASSERT_TRUE(window->runUntil([&] {
        const auto* page = window->shownState<InterfaceComponentsView>();
        return page && page->componentsUserComponentsLocalDB->size() == 7;
    }));
    edit();
    // A reload reads the items anew, each under a new id: the rows are built again.
    auto ids = [&] {
        std::set<std::string> out;
        if (const auto* page = window->shownState<InterfaceComponentsView>())
            for (const auto& row : *page->componentsUserComponentsLocalDB) out.insert(row.id.uuidString());
        return out;
    };
    for (int rows : {1, 2, 5}) {
        const std::set<std::string> before = ids();
        dragFirstRowDown(rows, "components_order", [&] {
            const auto now = ids();
            return !now.empty() &&
                   std::none_of(now.begin(), now.end(), [&](const auto& id) { return before.count(id); });
        });
    }
}
