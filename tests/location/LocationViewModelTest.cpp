// The saved-places model against the devserver over real HTTP, with the local tables in a
// temporary home.
#include <gtest/gtest.h>

#include "LocationTestSupport.h"
#include "location/LocationViewModel.h"
#include "storage/LocalDatabase.h"

namespace {

using location_testing::DevserverPlacesTest;
using testing_support::drainFor;
using testing_support::drainUntil;
using Row = LocationUserComponentsViewLocalDB;

struct Report {
    std::optional<std::int64_t> status;
    std::vector<Row> current, saved;
};

testing_support::DevserverFault fault(const char* path, std::string body, bool drop = false) {
    testing_support::DevserverFault f;
    f.path = path;
    f.body = std::move(body);
    f.dropConnection = drop;
    return f;
}

class LocationViewModelTest : public DevserverPlacesTest {
  protected:
    void SetUp() override {
        DevserverPlacesTest::SetUp();
        model = std::make_shared<LocationViewModel>();  // its addresses and user, as set up
    }

    // Fetches; the reports, after `expected` of them came (or, for one, after the reply's chance).
    std::vector<Report> fetch(std::size_t expected) {
        std::vector<Report> reports;
        model->getLocationComponentsNum([&](std::optional<std::int64_t> status,
                                            const std::vector<Row>& current, const std::vector<Row>& saved) {
            reports.push_back({status, current, saved});
        });
        EXPECT_EQ(reports.size(), 1u) << "the first report comes inside the call";
        if (expected > 1) {
            EXPECT_TRUE(drainUntil(*queue, [&] { return reports.size() >= expected; }));
        }
        drainFor(*queue, std::chrono::milliseconds(300));
        return reports;
    }
    std::optional<std::int64_t> status(const std::function<void(LocationViewModel::StatusCompletion)>& send) {
        std::optional<std::int64_t> got;
        send([&](std::int64_t s) { got = s; });
        EXPECT_FALSE(got) << "never inside the call";
        drainUntil(*queue, [&] { return got.has_value(); });
        return got;
    }

    std::shared_ptr<LocationViewModel> model;
};

bool isPlaceholders(const Report& r) {
    return r.status == 0 && r.current == std::vector<Row>{LocationViewModel::placeholderRow<Row>(1)} &&
           r.saved == std::vector<Row>{LocationViewModel::placeholderRow<Row>(0)};
}

TEST_F(LocationViewModelTest, AFetchReportsPlaceholdersAtOnceThenTheRowsReadBack) {
    EXPECT_EQ(*model->id_user, idUser);
    std::int64_t oslo = addPlace("Oslo", "59.91", "10.75");
    addPlace("Lima", "-12.04", "-77.03");
    placeCard(oslo);
    auto reports = fetch(2);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_TRUE(isPlaceholders(reports[0]));
    EXPECT_EQ(reports[1].status, 1);
    ASSERT_EQ(reports[1].current.size(), 1u);
    EXPECT_EQ(reports[1].current[0].id, 0);
    EXPECT_EQ(reports[1].current[0].user_components_num, 28) << "the new user's default dashboard";
    ASSERT_EQ(reports[1].saved.size(), 2u);
    EXPECT_EQ(reports[1].saved[0].name, "Oslo");
    EXPECT_EQ(reports[1].saved[0].user_components_num, 1);
    EXPECT_EQ(reports[1].saved[1].latitude, "-12.04");
    EXPECT_EQ(model->locationUserComponentsViewLocalDB, reports[1].saved);
}

TEST_F(LocationViewModelTest, RepliesOtherThanStatusOneAndFailures) {
    const char* path = "/api/1_7/location_components_num.php";
    struct Case {
        const char* name;
        testing_support::DevserverFault fault;
        std::size_t reports;  // all of them placeholders
    };
    const Case cases[] = {
        {"status 0", fault(path, R"({"response": 0})"), 2},
        {"undecodable: the client's status-0 substitute", fault(path, "html"), 2},
        {"status 2", fault(path, R"({"response": 2})"), 1},
        {"no status", fault(path, "empty_object"), 1},
        {"no connection", fault(path, "", true), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(devserver().setFault(c.fault));
        auto reports = fetch(c.reports);
        ASSERT_EQ(reports.size(), c.reports);
        for (const Report& r : reports) EXPECT_TRUE(isPlaceholders(r));
        devserver().clearFaults();
    }
}

TEST_F(LocationViewModelTest, ADatabaseFailureReportsFailureWithEmptyLists) {
    {
        auto db = LocalDatabase::open();
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->execute("DROP TABLE location_user_components_view"));
    }
    auto reports = fetch(2);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].status, 0);
    EXPECT_TRUE(reports[1].current.empty());
    EXPECT_TRUE(reports[1].saved.empty());
}

TEST_F(LocationViewModelTest, TheSearchHandsOnTheHitsOfADecodedReply) {
    std::optional<std::vector<ResultsSearchLocationResponse>> hits;
    model->searchLocation("Ber", [&](const auto& h) { hits = h; });
    ASSERT_TRUE(drainUntil(*queue, [&] { return hits.has_value(); }));
    ASSERT_FALSE(hits->empty());
    EXPECT_EQ(hits->front().name, "Berlin");

    ASSERT_TRUE(devserver().setFault(fault("/autocomplete", R"({"request": {}, "results": []})")));
    hits.reset();
    model->searchLocation("zz", [&](const auto& h) { hits = h; });
    ASSERT_TRUE(drainUntil(*queue, [&] { return hits.has_value(); }));
    EXPECT_TRUE(hits->empty());

    ASSERT_TRUE(devserver().setFault(fault("/autocomplete", R"({"request": {}})")));
    hits.reset();
    model->searchLocation("zz", [&](const auto& h) { hits = h; });
    drainFor(*queue, std::chrono::milliseconds(300));
    EXPECT_FALSE(hits) << "a reply without results is no reply";
}

TEST_F(LocationViewModelTest, AddDeleteAndReorderPassTheStatusOn) {
    auto insert = [&](const std::string& name) {
        return status([&](auto done) {
            model->insertLocation(name, "R", "C", "Europe/Rome", 1.0, "41.9", "12.5", done);
        });
    };
    EXPECT_EQ(insert("Rome"), 1);
    EXPECT_EQ(insert("Rome"), 2) << "already saved";
    ASSERT_TRUE(devserver().setFault(fault("/api/1_7/location_add.php", "empty_object")));
    EXPECT_EQ(insert("Oslo"), 0);
    devserver().clearFaults();

    std::int64_t lima = addPlace("Lima", "-12.04", "-77.03");
    EXPECT_EQ(status([&](auto done) { model->orderLocation(2, 1, done); }), 1);
    EXPECT_EQ(status([&](auto done) { model->orderLocation(5, 1, done); }), 0);
    EXPECT_EQ(status([&](auto done) { model->deleteLocation(lima, done); }), 1);
    EXPECT_EQ(status([&](auto done) { model->deleteLocation(lima, done); }), 0);
}

TEST_F(LocationViewModelTest, ADeleteOrReorderWithoutAnswerTakesTheNoAnswerPath) {
    for (const char* path : {"/api/1_7/location_delete.php", "/api/1_7/location_order.php"}) {
        for (bool drop : {true, false}) {
            SCOPED_TRACE(std::string(path) + (drop ? " dropped" : " undecodable"));
            ASSERT_TRUE(devserver().setFault(fault(path, drop ? "" : "html", drop)));
            bool noAnswer = false, completed = false;
            auto done = [&](std::int64_t) { completed = true; };
            auto none = [&] { noAnswer = true; };
            if (std::string(path).find("delete") != std::string::npos)
                model->deleteLocation(3, done, none);
            else
                model->orderLocation(1, 2, done, none);
            EXPECT_TRUE(drainUntil(*queue, [&] { return noAnswer; }));
            EXPECT_FALSE(completed);
            devserver().clearFaults();
        }
    }
}

}  // namespace
