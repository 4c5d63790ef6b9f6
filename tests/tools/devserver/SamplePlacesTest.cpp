#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tools/devserver/backend/BackendCatalogue.h"
#include "tools/devserver/backend/BackendService.h"

namespace {

using nlohmann::json;

// A backend in memory, with or without the sample places, called through its routes.
class SamplePlacesTest : public ::testing::Test {
  protected:
    void start(int samplePlaces) {
        service_ = std::make_unique<devserver::BackendService>("", samplePlaces);
        router_ = std::make_unique<devserver::Router>();
        service_->registerRoutes(*router_);
    }

    json post(const std::string& operation, const std::vector<std::pair<std::string, std::string>>& form) {
        devserver::Request request;
        request.method = "POST";
        request.path = "/api/1_7/" + operation + ".php";
        for (const auto& [k, v] : form) request.form.emplace(k, v);
        const devserver::Handler* handler = router_->find("POST", request.path);
        if (!handler) {
            ADD_FAILURE() << "no route for " << request.path;
            return {};
        }
        return json::parse((*handler)(request).body, nullptr, false);
    }

    std::string newAccount() {
        json reply = post("login_later", {{"code", "6f1c2a4e-0000-4000-8000-00000000000a"}});
        EXPECT_EQ(reply.value("response", 0), 1);
        return std::to_string(reply.value("id", 0));
    }

    // The cards of each place of the layout reply, in reply order, keyed by place name.
    struct Page {
        std::string name;
        std::vector<int> cards;
        std::set<int> skins;
    };
    std::vector<Page> pages(const std::string& idUser) {
        json layout = post("components_user", {{"id_user", idUser}});
        EXPECT_EQ(layout.value("response", 0), 1);
        std::vector<Page> result;
        std::vector<std::int64_t> ids;
        for (std::size_t i = 0; i < layout["id"].size(); ++i) {
            const std::int64_t place = layout["id_location"][i];
            if (ids.empty() || ids.back() != place) {
                ids.push_back(place);
                result.push_back({layout["location_name"][i], {}, {}});
            }
            result.back().cards.push_back(layout["id_components"][i]);
            result.back().skins.insert(layout["id_skin"][i].get<int>());
        }
        return result;
    }

    static std::vector<int> everyCard() {
        std::vector<int> cards;
        for (const auto* card : devserver::BackendCatalogue::defaultDashboard()) cards.push_back(card->id);
        return cards;
    }

    std::unique_ptr<devserver::BackendService> service_;
    std::unique_ptr<devserver::Router> router_;
};

TEST_F(SamplePlacesTest, ANewAccountGetsTwoSavedPlacesAfterTheDevicePosition) {
    start(2);
    auto id = newAccount();
    auto layout = pages(id);
    ASSERT_EQ(layout.size(), 3u);
    EXPECT_EQ(layout[1].name, "Rome");
    EXPECT_EQ(layout[2].name, "New York");
    EXPECT_EQ(layout[0].cards, everyCard());
    EXPECT_EQ(layout[1].cards, everyCard());
    EXPECT_EQ(layout[2].cards, (std::vector<int>{17, 18, 19, 20, 1, 4, 12, 13}));
    for (const auto& page : layout) EXPECT_EQ(page.skins, std::set<int>{0}) << page.name;

    json places = post("location", {{"os", "ios"}, {"id_user", id}});
    ASSERT_EQ(places["location_name"].size(), 3u);
    EXPECT_EQ(places["location_latitude"][1], "41.903");
    EXPECT_EQ(places["location_longitude"][2], "-74.006");
    EXPECT_EQ(places["location_timezone_id"][2], "America/New_York");
    EXPECT_EQ(places["location_location_order"][1], 1);
    EXPECT_EQ(places["location_location_order"][2], 2);
}

// Ten and thirty saved places (the start-up benchmark's accounts): every city is found, in order.
TEST_F(SamplePlacesTest, TenOrThirtySavedPlacesComeInOrderEachWithItsCards) {
    for (const auto& [count, last] :
         std::vector<std::pair<std::size_t, std::string>>{{10, "Cairo"}, {30, "Buenos Aires"}}) {
        start(int(count));
        auto id = newAccount();
        auto layout = pages(id);
        ASSERT_EQ(layout.size(), count + 1);
        EXPECT_EQ(layout[1].name, "Rome");
        EXPECT_EQ(layout[2].name, "New York");
        EXPECT_EQ(layout[count].name, last);
        std::set<std::string> names;
        for (const auto& page : layout) names.insert(page.name);
        EXPECT_EQ(names.size(), count + 1) << "each place once";
        for (std::size_t i = 3; i < layout.size(); ++i)
            EXPECT_EQ(layout[i].cards, everyCard()) << layout[i].name;
        json places = post("location", {{"os", "ios"}, {"id_user", id}});
        ASSERT_EQ(places["location_name"].size(), count + 1);
        EXPECT_EQ(places["location_location_order"][count], int(count));
    }
}

TEST_F(SamplePlacesTest, WithoutTheOptionANewAccountHasOnlyTheDevicePosition) {
    start(0);
    auto layout = pages(newAccount());
    ASSERT_EQ(layout.size(), 1u);
    EXPECT_EQ(layout[0].cards, everyCard());
}

TEST_F(SamplePlacesTest, AnAccountSignedInAgainKeepsItsPlacesWithoutCopies) {
    start(2);
    auto id = newAccount();
    EXPECT_EQ(newAccount(), id);
    EXPECT_EQ(pages(id).size(), 3u);
}

}  // namespace
