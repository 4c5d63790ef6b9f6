// The two component editors: the items of one component and the components of one place, against
// the devserver with the backend's answers varied; their reload rules as tables.
#include <gtest/gtest.h>

#include "CustomizationsTestSupport.h"
#include "customizations/InterfaceComponentView.h"
#include "customizations/InterfaceComponentsView.h"
#include "state/LocalizedString.h"
#include "support/AppLanguage.h"

namespace {

using customizations_testing::CustomizationsTest;
using Items = InterfaceComponentsView::Rows;
using Kinds = InterfaceComponentView::Rows;
using Alert = InterfaceComponentsView::ActiveAlert;
namespace view = platform::view;

ComponentsUserComponentsLocalDB item(std::int64_t id, const std::string& name) {
    return ComponentsUserComponentsLocalDB(id, id, name, name + " it", name + " es", name + " fr",
                                           name + " de");
}

std::vector<std::string> names(const Items& items) {
    std::vector<std::string> out;
    for (const auto& i : items) out.push_back(i.name_en_components);
    return out;
}

class InterfaceComponentsViewTest : public CustomizationsTest {
  protected:
    // A saved place whose sensors component holds temperature, pressure, humidity and UV; the
    // place and the component's id.
    std::pair<std::int64_t, std::int64_t> placeWithFourSensors() {
        std::int64_t place = addPlace("Oslo", "59.91", "10.75");
        placeCards(place, "1,3,4,7");
        auto model = std::make_shared<UserComponentsViewModel>();
        std::optional<std::int64_t> component;
        model->fetchComponentKinds(place, [&](std::optional<std::int64_t> status, const Kinds& kinds) {
            if (status == 1 && !kinds.empty()) component = kinds.front().id_component;
        });
        EXPECT_TRUE(testing_support::drainUntil(*queue, [&] { return component.has_value(); }));
        return {place, component.value_or(0)};
    }
    InterfaceComponentsView::State& items() { return scene->state<InterfaceComponentsView>(); }
    void mountItems() {
        auto [place, component] = placeWithFourSensors();
        page = std::make_unique<InterfaceComponentsView>(place, component);
        mount(view::View(*page));
        ASSERT_TRUE(settle([&] { return items().componentsUserComponentsLocalDB->size() == 4; }));
        loaded = *items().componentsUserComponentsLocalDB;
        userSettings->updateDashboardFromInterface = false;
    }
    std::string lastLine(const std::string& path) {
        return testing_support::lastRequestLine(devserver(), path);
    }
    std::unique_ptr<InterfaceComponentsView> page;
    Items loaded;
};

TEST_F(InterfaceComponentsViewTest, LoadsTheItemsInTheirOrderWithTheHeader) {
    mountItems();
    EXPECT_EQ(names(loaded), (std::vector<std::string>{"Temperature", "Pressure", "Humidity", "UV index"}));
    EXPECT_TRUE(scene->findText(localizedString("interface_component_type", "InterfaceComponentView")));
    EXPECT_TRUE(scene->findText("Edit"));
    EXPECT_EQ(scene->rows().size(), 4u);
}

TEST_F(InterfaceComponentsViewTest, MovePositionsAndTheLocalMove) {
    mountItems();
    struct Case {
        view::IndexSet source;
        int destination;
        int from, to;
        std::vector<int> order;  // of A B C D after the move
    };
    const Case cases[] = {
        {{0}, 4, 1, 4, {1, 2, 3, 0}},  // to the end
        {{3}, 0, 4, 1, {3, 0, 1, 2}},  // to the top
        {{1}, 3, 2, 3, {0, 2, 1, 3}},  // down below the next
        {{2}, 1, 3, 2, {0, 2, 1, 3}},  // up above the one before
        {{1}, 1, 2, 2, {0, 1, 2, 3}},  // its own place, still sent
        {{1}, 2, 2, 2, {0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        items().componentsUserComponentsLocalDB = loaded;
        answerOnce("components_order.php", R"({"response": 3})");  // no reload: the local order stays
        const auto sent = requests("components_order");
        page->moveComponents(items(), items().self, c.source, c.destination);
        Items expected;
        for (int i : c.order) expected.push_back(loaded[std::size_t(i)]);
        EXPECT_EQ(names(*items().componentsUserComponentsLocalDB), names(expected)) << c.destination;
        settleAfter("components_order", sent + 1);
        const std::string line = lastLine("components_order");
        EXPECT_NE(line.find("from_order=" + std::to_string(c.from)), std::string::npos) << line;
        EXPECT_NE(line.find("to_order=" + std::to_string(c.to)), std::string::npos) << line;
    }
}

TEST_F(InterfaceComponentsViewTest, DeleteAndMoveReplies) {
    mountItems();
    struct Case {
        bool move;
        std::string reply;
        bool reloads, signal;
        std::optional<Alert> alert;
        int offset = 0;  // of the row deleted: the backend acts on every request, answered or not
    };
    const Case cases[] = {
        {false, R"({"response": 0})", false, true, Alert::checkDeleteLocation, 3},
        {false, R"({"response": 3})", false, true, std::nullopt, 2},
        {true, R"({"response": 0})", false, true, Alert::checkOrderLocation},
        {true, R"({"response": 3})", false, true, std::nullopt},
        {true, "drop", false, false, std::nullopt},
        {true, "", true, true, std::nullopt},
        {false, "", true, true, std::nullopt, 1},
        {false, "drop", false, false, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        const std::string what = (c.move ? "move " : "delete ") + c.reply;
        items().componentsUserComponentsLocalDB = loaded;
        items().showAlert = false;
        userSettings->updateDashboardFromInterface = false;
        const std::string path = c.move ? "components_order" : "components_delete";
        if (!c.reply.empty()) answerOnce(path + ".php", c.reply);
        const auto loads = requests("components_user");
        const auto sent = requests(path);
        if (c.move)
            page->moveComponents(items(), items().self, {0}, 2);
        else
            page->deleteComponents(items(), items().self, {c.offset});
        const Items local = *items().componentsUserComponentsLocalDB;
        settleAfter(path, sent + 1);
        testing_support::drainUntilQuiet(*queue, [&] {
            scene->runUntilIdle();
            return !c.reloads || requests("components_user") > loads;
        });
        scene->runUntilIdle();
        EXPECT_EQ(requests("components_user") > loads, c.reloads) << what << lastLine(path);
        EXPECT_EQ(*userSettings->updateDashboardFromInterface, c.signal) << what;
        EXPECT_EQ(*items().showAlert, c.alert.has_value()) << what;
        if (c.alert) {
            EXPECT_EQ(*items().activeAlert, *c.alert) << what;
        }
        if (!c.reloads) {
            EXPECT_EQ(names(*items().componentsUserComponentsLocalDB), names(local)) << what;
        }
        // After the confirmed delete the list is the backend's: only Temperature is left.
        if (!c.move && c.reloads) {
            EXPECT_EQ(names(*items().componentsUserComponentsLocalDB),
                      std::vector<std::string>{"Temperature"});
        }
    }
    const std::string refused = localizedString("interface_delete_component_title", "InterfaceComponentView");
    items().activeAlert = Alert::checkDeleteLocation;
    items().showAlert = true;
    scene->runUntilIdle();
    EXPECT_TRUE(scene->findText(refused));
}

TEST_F(InterfaceComponentsViewTest, WhatAReloadAfterADeleteDoes) {
    mountItems();
    struct Case {
        std::optional<std::int64_t> status;
        Items items;
        bool closes;
        int loadedFlag;
    };
    const Case cases[] = {
        {1, {}, true, 1},  // the last item went: back to the components; the flag as it was
        {1, {item(1, "Left")}, false, 1},
        {2, {}, true, 0},
        {-1, {}, false, 0},
        {-2, {}, false, 0},
    };
    for (const auto& c : cases) {
        if (!isOpen()) {
            scene->state<customizations_testing::Opener>().open = true;
            scene->runUntilIdle();
            ASSERT_TRUE(settle([&] { return *items().userComponentsForSelectedComponentLoaded == 1; }));
        }
        items().userComponentsForSelectedComponentLoaded = 1;
        InterfaceComponentsView::componentsReloadedAfterDelete(items(), c.status, c.items);
        scene->runUntilIdle();
        EXPECT_EQ(!isOpen(), c.closes) << c.status.value_or(-99);
        if (!c.closes) {
            EXPECT_EQ(*items().userComponentsForSelectedComponentLoaded, c.loadedFlag)
                << c.status.value_or(-99);
            EXPECT_EQ(scene->findText(
                          localizedString("interface_component_type", "InterfaceComponentView")) != nullptr,
                      c.loadedFlag == 1);
        }
    }
}

TEST_F(InterfaceComponentsViewTest, ALayoutReplyWithoutAMinimumBuildShowsNothing) {
    mountItems();
    answerOnce("components_user.php", R"({"response": 1})");
    const auto loads = requests("components_user");
    InterfaceComponentsView::componentsLoaded(items(), 1, loaded);
    page->loadComponents(items(), items().self);
    settleAfter("components_user", loads + 1);
    EXPECT_EQ(*items().userComponentsForSelectedComponentLoaded, 0);
    EXPECT_FALSE(scene->findText(localizedString("interface_component_type", "InterfaceComponentView")));
    EXPECT_TRUE(scene->findText("Edit"));
}

class InterfaceComponentViewTest : public InterfaceComponentsViewTest {};

TEST_F(InterfaceComponentViewTest, RowsOpenTheItemsTitledInTheDeviceLanguage) {
    auto [place, component] = placeWithFourSensors();
    placeCards(place, "10");  // a thermometer too: a second component
    mount(view::View(InterfaceComponentView(place)));
    auto& kinds = scene->state<InterfaceComponentView>();
    ASSERT_TRUE(settle([&] { return kinds.componentUserComponentsLocalDB->size() == 2; }));
    const auto first = kinds.componentUserComponentsLocalDB->front();
    EXPECT_EQ(InterfaceComponentView::componentName("it", first), first.name_it_component);
    EXPECT_EQ(InterfaceComponentView::componentName("pt", first), first.name_en_component);
    EXPECT_EQ(InterfaceComponentView::componentName(std::nullopt, first), first.name_en_component);

    const std::string title = InterfaceComponentView::componentName(editorLocale(), first);
    scene->tap(scene->findText(title));
    ASSERT_TRUE(scene->find<InterfaceComponentsView>());
    ASSERT_TRUE(settle(
        [&] { return scene->state<InterfaceComponentsView>().componentsUserComponentsLocalDB->size() > 0; }));
    EXPECT_EQ(
        scene->state<InterfaceComponentsView>().componentsUserComponentsLocalDB->front().name_en_components,
        component == first.id_component ? "Temperature" : "Thermometer");
}

// On a machine in C.UTF-8 both editors name the groups and their items in the app's language, as
// the picker does.
TEST_F(InterfaceComponentViewTest, BothEditorsNameRowsInTheAppsLanguage) {
    struct Case {
        const char* language;
        std::vector<std::string> groups, items;
    };
    const Case cases[] = {
        {"en", {"Sensors", "Instruments"}, {"Temperature", "Pressure", "Humidity", "UV index"}},
        {"it", {"Sensori", "Strumenti"}, {"Temperatura", "Pressione", "Umidità", "Indice UV"}},
        {"es", {"Sensores", "Instrumentos"}, {"Temperatura", "Presión", "Humedad", "Índice UV"}},
        {"fr", {"Capteurs", "Instruments"}, {"Température", "Pression", "Humidité", "Indice UV"}},
        {"de", {"Sensoren", "Instrumente"}, {"Temperatur", "Luftdruck", "Luftfeuchtigkeit", "UV-Index"}},
    };
    auto [place, component] = placeWithFourSensors();
    placeCards(place, "10");  // a thermometer too: a second group
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        testing_support::AppLanguage app(c.language);
        mount(view::View(InterfaceComponentView(place)));
        auto& groups = scene->state<InterfaceComponentView>();
        ASSERT_TRUE(settle([&] { return groups.componentUserComponentsLocalDB->size() == 2; }));
        for (const std::string& name : c.groups) EXPECT_TRUE(scene->findText(name)) << name;

        mount(view::View(InterfaceComponentsView(place, component)));
        ASSERT_TRUE(settle([&] { return items().componentsUserComponentsLocalDB->size() == 4; }));
        for (const std::string& name : c.items) EXPECT_TRUE(scene->findText(name)) << name;
    }
}

TEST_F(InterfaceComponentViewTest, DeletingTheLastComponentClosesThePage) {
    std::int64_t place = addPlace("Oslo", "59.91", "10.75");
    placeCards(place, "10");
    mount(view::View(InterfaceComponentView(place)));
    auto& kinds = scene->state<InterfaceComponentView>();
    ASSERT_TRUE(settle([&] { return kinds.componentUserComponentsLocalDB->size() == 1; }));
    userSettings->updateDashboardFromInterface = false;
    const auto loads = requests("components_user");
    scene->deleteRow(scene->rows().front());
    EXPECT_TRUE(kinds.componentUserComponentsLocalDB->empty()) << "gone at once";
    ASSERT_TRUE(settle([&] { return !isOpen(); }));
    EXPECT_GT(requests("components_user"), loads);
    EXPECT_TRUE(*userSettings->updateDashboardFromInterface);
    EXPECT_NE(devserver().requestLog().find("component_delete"), std::string::npos);
}

}  // namespace
