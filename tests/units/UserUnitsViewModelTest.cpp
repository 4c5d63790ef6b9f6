// The unit model's fetch and update against the devserver's unit operations,
// over real HTTP, with the local table in a temporary home.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "UnitsTestSupport.h"
#include "platform/core/Console.h"
#include "units/UserUnitsViewModel.h"

using platform::core::Console;
using namespace units_testing;

namespace {

const char* const kUnitsPath = "/api/1_7/units_user.php";
const char* const kUpdatePath = "/api/1_7/units_user_update.php";

struct Call {
    std::int64_t status;
    UnitRowLists lists;
};

// Units of each list, in the fetch's list order, as "unit:option" per row.
std::vector<std::vector<std::string>> shape(const UnitRowLists& lists) {
    std::vector<std::vector<std::string>> out;
    for (const UnitRows* rows : {&lists.temperature, &lists.distance, &lists.pressure, &lists.time,
                                 &lists.precipitation, &lists.wind}) {
        std::vector<std::string> one;
        for (const auto& r : *rows)
            one.push_back(std::to_string(r.unit_id.value_or(-1)) + ":" +
                          std::to_string(r.units_id.value_or(-1)));
        out.push_back(one);
    }
    return out;
}

const std::vector<std::vector<std::string>> kPlaceholderShape(6, std::vector<std::string>{"0:0"});

std::vector<std::int64_t> ids(const std::vector<UserUnitsViewLocalDB>& rows) {
    std::vector<std::int64_t> out;
    for (const auto& r : rows) out.push_back(r.id.value_or(-1));
    return out;
}

// A units_user reply body with these rows; `shortKey` names a list that gets
// one element fewer, `missingKey` one that is left out.
std::string replyWith(int response, const std::vector<UserUnitsViewLocalDB>& rows,
                      const std::string& shortKey = "", const std::string& missingKey = "") {
    struct Key {
        const char* name;
        std::function<std::string(const UserUnitsViewLocalDB&)> value;
    };
    auto number = [](auto field) {
        return [field](const UserUnitsViewLocalDB& r) { return std::to_string(*(r.*field)); };
    };
    auto text = [](auto field) {
        return [field](const UserUnitsViewLocalDB& r) { return "\"" + *(r.*field) + "\""; };
    };
    using R = UserUnitsViewLocalDB;
    const std::vector<Key> keys = {
        {"id", number(&R::id)},
        {"id_user", number(&R::id_user)},
        {"unit_id", number(&R::unit_id)},
        {"unit_name_en", text(&R::unit_name_en)},
        {"unit_name_it", text(&R::unit_name_it)},
        {"unit_name_es", text(&R::unit_name_es)},
        {"unit_name_fr", text(&R::unit_name_fr)},
        {"unit_name_de", text(&R::unit_name_de)},
        {"units_id", number(&R::units_id)},
        {"units_name_en", text(&R::units_name_en)},
        {"units_name_it", text(&R::units_name_it)},
        {"units_name_es", text(&R::units_name_es)},
        {"units_name_fr", text(&R::units_name_fr)},
        {"units_name_de", text(&R::units_name_de)},
        {"last_update", text(&R::last_update)},
    };
    std::string body = "{\"response\":" + std::to_string(response);
    for (const Key& key : keys) {
        if (key.name == missingKey) continue;
        std::size_t count = rows.size() - (key.name == shortKey ? 1 : 0);
        body += ",\"" + std::string(key.name) + "\":[";
        for (std::size_t i = 0; i < count; ++i) body += (i ? "," : "") + key.value(rows[i]);
        body += "]";
    }
    return body + "}";
}

class UserUnitsViewModelTest : public DevserverUnitsTest {
  protected:
    // Fetches and drains until the fetch has called back `expected` times (or,
    // when one call is expected, until the reply has had its chance).
    std::vector<Call> fetch(std::size_t expected) {
        std::vector<Call> calls;
        std::size_t before = requestCount(devserver(), kUnitsPath);
        model->fetchUserUnits([&](std::int64_t status, const UnitRowLists& lists) {
            calls.push_back({status, lists});
        });
        EXPECT_EQ(calls.size(), 1u) << "the first call comes during the fetch, and only it";
        if (expected > 1)
            EXPECT_TRUE(drainUntil(*queue, [&] { return calls.size() >= expected; }));
        else
            EXPECT_TRUE(drainAfterRequests(*queue, devserver(), kUnitsPath, before + 1));
        return calls;
    }

    std::optional<std::int64_t> update(std::int64_t unit, std::int64_t option, bool expectReply = true) {
        std::optional<std::int64_t> status;
        std::size_t before = requestCount(devserver(), kUpdatePath);
        model->updateUserUnit(unit, option, [&](std::int64_t s) { status = s; });
        EXPECT_FALSE(status) << "the update never calls back during the call";
        if (expectReply)
            EXPECT_TRUE(drainUntil(*queue, [&] { return status.has_value(); }));
        else
            EXPECT_TRUE(drainAfterRequests(*queue, devserver(), kUpdatePath, before + 1));
        return status;
    }

    // Made after the base has pointed the backend at the devserver and stored the user.
    void SetUp() override {
        DevserverUnitsTest::SetUp();
        model = std::make_shared<UserUnitsViewModel>();
    }

    std::shared_ptr<UserUnitsViewModel> model;
};

const std::vector<std::vector<std::string>> kDefaultsShape = {{"1:1"},  {"3:10"}, {"2:4"},
                                                              {"5:12"}, {"6:14"}, {"4:16"}};

}  // namespace

TEST_F(UserUnitsViewModelTest, AFetchCallsBackAtOnceThenWithTheRowsItWroteToTheTable) {
    EXPECT_EQ(model->id_user.get(), idUser);
    Console::Capture console;
    auto calls = fetch(2);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].status, 0);
    EXPECT_EQ(shape(calls[0].lists), kPlaceholderShape);
    EXPECT_EQ(calls[1].status, 1);
    EXPECT_EQ(shape(calls[1].lists), kDefaultsShape);
    EXPECT_EQ(console.lines(), (std::vector<std::string>{"user_units_view not found"}));

    auto stored = storedUnitRows();
    ASSERT_EQ(stored.size(), 6u);
    for (const auto& row : stored) EXPECT_EQ(row.id_user, idUser);
    EXPECT_EQ(model->userUnitsPressureLocalDB, calls[1].lists.pressure);
    EXPECT_EQ(model->userUnitsWindLocalDB, calls[1].lists.wind);

    auto again = fetch(2);
    EXPECT_EQ(shape(again[1].lists), kDefaultsShape);
    EXPECT_TRUE(console.contains("deleted user_units_view"));
    EXPECT_EQ(ids(storedUnitRows()), ids(stored));
}

TEST_F(UserUnitsViewModelTest, AnUpdateChangesTheBackendOnlyAndTheNextFetchBringsItHome) {
    fetch(2);
    auto before = storedUnitRows();
    EXPECT_EQ(update(6, 15), 1);
    EXPECT_EQ(storedUnitRows(), before);
    EXPECT_EQ(shape(fetch(2)[1].lists)[4], (std::vector<std::string>{"6:15"}));

    // The model sends what it is given; the backend refuses an option of another category.
    EXPECT_EQ(update(1, 15), 0);

    struct Case {
        const char* what;
        testing_support::DevserverFault fault;
        std::optional<std::int64_t> status;
    };
    testing_support::DevserverFault noStatus, notJson, dropped;
    noStatus.path = notJson.path = dropped.path = kUpdatePath;
    noStatus.body = "empty_object";
    notJson.body = "malformed";
    dropped.dropConnection = true;
    for (const Case& c :
         {Case{"a reply without status", noStatus, 0}, Case{"a body that is not JSON", notJson, 0},
          Case{"a transport failure", dropped, std::nullopt}}) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(devserver().setFault(c.fault));
        EXPECT_EQ(update(6, 14, c.status.has_value()), c.status);
        ASSERT_TRUE(devserver().clearFaults());
    }
}

TEST_F(UserUnitsViewModelTest, RepliesOtherThanAUsableStatusOneKeepTheTable) {
    fetch(2);
    const auto kept = storedUnitRows();
    const std::vector<UserUnitsViewLocalDB> two = {unitRow(70, 1, 2), unitRow(71, 2, 5)};

    struct Case {
        const char* what;
        testing_support::DevserverFault fault;
        std::vector<std::int64_t> statuses;  // every call of the fetch
        const char* line;                    // a console line the case must write, or ""
    };
    auto withStatus = [](testing_support::DevserverFault f, int status) {
        f.status = status;
        return f;
    };
    testing_support::DevserverFault dropped;
    dropped.path = kUnitsPath;
    dropped.dropConnection = true;
    const std::vector<Case> cases = {
        {"status 0", replyBody(R"({"response":0})"), {0, 0}, ""},
        {"status 2", replyBody(R"({"response":2})"), {0, 2}, ""},
        {"status 2 with HTTP 500",
         withStatus(replyBody(R"({"response":2})"), 500),
         {0, 2},
         "statusCode should be 200, but is 500"},
        {"status 7", replyBody(R"({"response":7})"), {0}, ""},
        {"no status", replyBody("empty_object"), {0}, ""},
        {"a body that is not JSON", replyBody("malformed"), {0, 0}, ""},
        {"a transport failure", dropped, {0}, "error="},
        {"status 1 with a list shorter than id", replyBody(replyWith(1, two, "units_id")), {0, 0}, "line up"},
        {"status 1 without a list", replyBody(replyWith(1, two, "", "last_update")), {0, 0}, "line up"},
        {"status 1 without id", replyBody(replyWith(1, two, "", "id")), {0, 0}, "line up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(devserver().setFault(c.fault));
        Console::Capture console;
        auto calls = fetch(c.statuses.size());
        std::vector<std::int64_t> statuses;
        for (const Call& call : calls) {
            statuses.push_back(call.status);
            EXPECT_EQ(shape(call.lists), kPlaceholderShape);
        }
        EXPECT_EQ(statuses, c.statuses);
        if (*c.line) {
            EXPECT_TRUE(console.contains(c.line)) << c.line;
        }
        EXPECT_FALSE(console.contains("deleted")) << "the table is not touched";
        EXPECT_EQ(storedUnitRows(), kept);
        ASSERT_TRUE(devserver().clearFaults());
    }
}

TEST_F(UserUnitsViewModelTest, AStatusOneReplyReplacesTheTableRowByRow) {
    struct Case {
        const char* what;
        std::vector<UserUnitsViewLocalDB> reply;
        std::vector<std::int64_t> storedIds;
        std::vector<std::vector<std::string>> lists;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"one row per category",
         {unitRow(1, 1, 3), unitRow(2, 2, 9), unitRow(3, 3, 11), unitRow(4, 4, 20), unitRow(5, 5, 13),
          unitRow(6, 6, 15)},
         {1, 2, 3, 4, 5, 6},
         {{"1:3"}, {"3:11"}, {"2:9"}, {"5:13"}, {"6:15"}, {"4:20"}},
         {"deleted user_units_view"}},
        {"no time-format row",
         {unitRow(1, 1, 1), unitRow(2, 2, 4)},
         {1, 2},
         {{"1:1"}, {"0:0"}, {"2:4"}, {"0:0"}, {"0:0"}, {"0:0"}},
         {"deleted user_units_view"}},
        {"two pressure rows come in id order",
         {unitRow(9, 2, 5), unitRow(4, 2, 8)},
         {4, 9},
         {{"0:0"}, {"0:0"}, {"2:8", "2:5"}, {"0:0"}, {"0:0"}, {"0:0"}},
         {"deleted user_units_view"}},
        {"a row of an unknown category is stored in no list",
         {unitRow(3, 9, 4), unitRow(5, 6, 15)},
         {3, 5},
         {{"0:0"}, {"0:0"}, {"0:0"}, {"0:0"}, {"6:15"}, {"0:0"}},
         {"deleted user_units_view"}},
        {"a repeated id ends the inserting",
         {unitRow(1, 1, 2), unitRow(2, 2, 5), unitRow(1, 3, 11), unitRow(3, 4, 17)},
         {1, 2},
         {{"1:2"}, {"0:0"}, {"2:5"}, {"0:0"}, {"0:0"}, {"0:0"}},
         {"deleted user_units_view", "insertion failed: "}},
        {"empty lists empty the table", {}, {}, kPlaceholderShape, {"deleted user_units_view"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storeUnitRows({unitRow(100, 1, 1)});
        ASSERT_TRUE(devserver().setFault(replyBody(replyWith(1, c.reply))));
        Console::Capture console;
        auto calls = fetch(2);
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[1].status, 1);
        EXPECT_EQ(shape(calls[1].lists), c.lists);
        EXPECT_EQ(ids(storedUnitRows()), c.storedIds);
        auto lines = console.lines();
        ASSERT_EQ(lines.size(), c.lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].rfind(c.lines[i], 0), 0u) << lines[i];
        ASSERT_TRUE(devserver().clearFaults());
    }
    // The model's own list of a category without rows is left empty.
    EXPECT_TRUE(model->userUnitsTimeLocalDB.empty());
}

TEST_F(UserUnitsViewModelTest, ALocalDatabaseThatFailsStillCompletesWithStatusOne) {
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        std::size_t lines;
    };
    const std::vector<Case> cases = {
        // delete, insert and the first select each write their line
        {"the tables are missing", [] { std::filesystem::remove(LocalDatabase::path()); }, 3},
        {"the file is no database",
         [] { std::ofstream(LocalDatabase::path(), std::ios::trunc) << std::string(2048, 'x'); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.breakIt();
        ASSERT_TRUE(devserver().setFault(replyBody(replyWith(1, {unitRow(1, 1, 2)}))));
        Console::Capture console;
        auto calls = fetch(2);
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[1].status, 1);
        EXPECT_EQ(shape(calls[1].lists), kPlaceholderShape);
        EXPECT_EQ(console.lines().size(), c.lines) << ::testing::PrintToString(console.lines());
        ASSERT_TRUE(devserver().clearFaults());
    }
}

TEST_F(UserUnitsViewModelTest, ARequestKeepsTheModelAliveUntilItsReplyIsHandled) {
    std::vector<std::int64_t> statuses;
    model->fetchUserUnits([&](std::int64_t status, const UnitRowLists&) { statuses.push_back(status); });
    model.reset();
    EXPECT_TRUE(drainUntil(*queue, [&] { return statuses.size() == 2; }));
    EXPECT_EQ(statuses, (std::vector<std::int64_t>{0, 1}));
    EXPECT_EQ(storedUnitRows().size(), 6u);
}
