// The layout reply's status and its rewrite of `force_upgrade` and `user_components_view`, and the
// catalogue's rewrite of `component` and `components`, on a real database file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/Settings.h"
#include "platform/sql/Sql.h"
#include "storage/DatabaseViewModel.h"
#include "storage/LocalDatabase.h"
#include "storage/LocalTables.h"
#include "support/LayoutReplies.h"
#include "support/TableLines.h"
#include "support/TempHome.h"
#include "sync/CatalogueTables.h"
#include "sync/LayoutTables.h"
#include "sync/ReplyTableRules.h"

namespace f = tables::force_upgrade;
namespace v = tables::user_components_view;
using platform::core::Console;
using testing_support::CatalogueEntry;
using testing_support::catalogueReply;
using testing_support::layoutReply;
using testing_support::LayoutRow;
using testing_support::tableLines;
using Fetch = LayoutTables::Fetch;

namespace {

const std::vector<LayoutRow> kThree = testing_support::threeCardLayout();

TEST(LayoutTablesStatus, FollowsTheStatusTheBuildTestAndTheListsOfTheReply) {
    struct Case {
        const char* what;
        UserComponentsResponse reply;
        std::int64_t build;
        std::int64_t main;
        std::int64_t editor;
    };
    const std::vector<Case> cases = {
        {"1, build above the minimum", layoutReply(1, {56}, kThree), 57, 1, 1},
        {"1, build equal to the minimum", layoutReply(1, {57}, kThree), 57, 1, 1},
        {"1, build below the minimum", layoutReply(1, {58}, kThree), 57, -2, -2},
        {"only the first minimum counts", layoutReply(1, {57, 99}, kThree), 57, 1, 1},
        {"2", layoutReply(2, {57}, kThree), 57, 2, 2},
        {"2, build below", layoutReply(2, {58}, {}), 57, -2, -2},
        {"1 with an empty layout", layoutReply(1, {57}, {}), 57, 1, 1},
        {"no minimum build", layoutReply(1, {}, kThree), 57, -1, -1},
        {"no minimum build list", layoutReply(1, {57}, kThree, {"force_upgrade_build"}), 57, -1, -1},
        {"a row list absent", layoutReply(1, {57}, kThree, {"location_latitude"}), 57, -1, -1},
        {"a row list shorter", layoutReply(1, {57}, kThree, {}, {"id_skin"}), 57, -1, -1},
        {"no id", layoutReply(1, {57}, kThree, {"id"}), 57, -1, -1},
        {"a short force-upgrade list", layoutReply(1, {57, 3}, kThree, {}, {"force_upgrade_version"}), 57, -1,
         -1},
        {"a longer list is fine", layoutReply(1, {57}, kThree, {}, {"id"}), 57, 1, 1},
        {"a short list does not matter for 2", layoutReply(2, {57}, kThree, {}, {"id_skin"}), 57, 2, 2},
        {"0", UserComponentsResponse::placeholder(0), 57, -1, -1},
        {"no status", layoutReply(1, {57}, kThree, {"response"}), 57, -1, -1},
        {"3", layoutReply(3, {57}, kThree), 57, -1, -1},
        {"failed transfer", UserComponentsResponse::placeholder(-3), 57, -3, -1},
        {"status other than 200", UserComponentsResponse::placeholder(-4), 57, -4, -1},
        {"a build that is no number is 0", layoutReply(1, {1}, kThree), 0, -2, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LayoutTables::status(c.reply, c.build, Fetch::main), c.main);
        EXPECT_EQ(LayoutTables::status(c.reply, c.build, Fetch::editorReload), c.editor);
    }
}

TEST(LayoutTablesStatus, TheAppBuildIsAStrictWholeNumber) {
    const std::string previous = platform::core::Settings::value("BUILD_NUMBER");
    struct Case {
        const char* text;
        std::int64_t build;
    };
    for (const Case& c : {Case{"57", 57}, Case{"+57", 57}, Case{"1.6", 0}, Case{"", 0}, Case{"57a", 0},
                          Case{" 57", 0}, Case{"99999999999999999999", 0}}) {
        SCOPED_TRACE(c.text);
        platform::core::Settings::set("BUILD_NUMBER", c.text);
        EXPECT_EQ(ReplyTableRules::appBuildNumber(), c.build);
    }
    platform::core::Settings::set("BUILD_NUMBER", previous);
}

class LayoutTablesTest : public ::testing::Test {
  protected:
    void SetUp() override { DatabaseViewModel(); }

    bool rewrite(const UserComponentsResponse& reply) {
        auto db = LocalDatabase::open();
        EXPECT_TRUE(db.ok());
        return db && LayoutTables::rewrite(*db, reply);
    }
    std::vector<std::string> ids() { return tableLines(v::table, v::id); }
    std::vector<std::string> upgrades() { return tableLines(f::table, f::id, f::version, f::build); }

    testing_support::TempHome home;
};

TEST_F(LayoutTablesTest, EveryColumnTakesElementIOfItsList) {
    Console::Capture console;
    ASSERT_TRUE(rewrite(layoutReply(1, {57, 40}, kThree)));
    EXPECT_EQ(upgrades(), (std::vector<std::string>{"1|1.7|57", "2|1.8|40"}));
    auto lines = tableLines(
        v::table, v::id, v::id_user, v::id_location, v::id_component, v::id_components, v::id_skin,
        v::name_en_component, v::name_it_component, v::name_es_component, v::name_fr_component,
        v::name_de_component, v::image_components, v::name_en_components, v::name_it_components,
        v::name_es_components, v::name_fr_components, v::name_de_components, v::user_components_active,
        v::component_order, v::components_order, v::last_update, v::location_active, v::location_current,
        v::location_location_order, v::location_name, v::location_name_tag, v::location_region,
        v::location_country, v::location_timezone_id, v::location_utc_offset, v::location_latitude,
        v::location_longitude, v::location_last_update);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2],
              "12|42|31|2|22|0|kind 2 en|kind 2 it|kind 2 es|kind 2 fr|kind 2 de|components_22|card 22 "
              "en|card 22 it|"
              "card 22 es|card 22 fr|card 22 de|1|1|2|2026-12-21 10:00:00|1|0|1|place 31||region "
              "31||Europe/Rome|16.5|"
              "431|131|2026-12-20 09:00");
    // The empty place texts are stored as texts, not as NULL.
    EXPECT_EQ(tableLines(v::table, v::location_name_tag, v::location_country)[0], "|");
    EXPECT_EQ(console.lines(),
              (std::vector<std::string>{"force_upgrade not found", "user_components_view not found"}));
}

TEST_F(LayoutTablesTest, AShorterReplyLeavesNoRowOfTheLongerOne) {
    ASSERT_TRUE(rewrite(layoutReply(1, {57, 40}, kThree)));
    Console::Capture console;
    ASSERT_TRUE(rewrite(layoutReply(1, {60}, {{.id = 99, .id_location = 5}})));
    EXPECT_EQ(upgrades(), std::vector<std::string>{"1|1.7|60"});
    EXPECT_EQ(ids(), std::vector<std::string>{"99"});
    EXPECT_EQ(console.lines(),
              (std::vector<std::string>{"deleted force_upgrade", "deleted user_components_view"}));
    ASSERT_TRUE(rewrite(layoutReply(1, {60}, {})));
    EXPECT_TRUE(ids().empty());
}

TEST_F(LayoutTablesTest, ARepeatedIdStopsItsTableOnly) {
    ASSERT_TRUE(rewrite(layoutReply(1, {57}, kThree)));
    std::vector<LayoutRow> repeated = kThree;
    repeated.push_back(kThree[0]);  // id 10 again
    repeated.push_back({.id = 13});
    Console::Capture console;
    EXPECT_TRUE(rewrite(layoutReply(1, {58, 2}, repeated)));
    EXPECT_EQ(ids(), (std::vector<std::string>{"10", "11", "12"}));  // 13 never written
    EXPECT_EQ(upgrades(), (std::vector<std::string>{"1|1.7|58", "2|1.8|2"}));
    EXPECT_TRUE(console.contains("insertion failed: UNIQUE constraint failed: user_components_view.id"));
}

TEST_F(LayoutTablesTest, ListsThatDoNotLineUpNeverReadPastTheShortest) {
    ASSERT_TRUE(rewrite(layoutReply(1, {57, 3}, kThree, {}, {"location_longitude", "force_upgrade_build"})));
    EXPECT_EQ(ids(), (std::vector<std::string>{"10", "11"}));
    EXPECT_EQ(upgrades(), std::vector<std::string>{"1|1.7|57"});
    ASSERT_TRUE(rewrite(layoutReply(1, {57}, kThree, {"last_update"})));
    EXPECT_TRUE(ids().empty());
    EXPECT_EQ(upgrades(), std::vector<std::string>{"1|1.7|57"});
}

// A process killed while it rewrites the layout again and again leaves both tables of one reply:
// the minimum build of each reply belongs to its own layout.
TEST_F(LayoutTablesTest, AProcessKilledMidRewriteKeepsBothTablesOfOneReply) {
    std::vector<LayoutRow> five;
    for (std::int64_t id = 20; id < 25; ++id)
        five.push_back({.id = id, .id_location = 31, .components_order = id});
    const UserComponentsResponse replies[] = {layoutReply(1, {57}, kThree), layoutReply(1, {99}, five)};
    const std::map<std::string, std::vector<std::string>> layoutOfBuild = {
        {"1|1.7|57", {"10", "11", "12"}}, {"1|1.7|99", {"20", "21", "22", "23", "24"}}};
    ASSERT_TRUE(rewrite(replies[0]));

    int kills = 0, mixed = 0;
    for (; kills < 60; ++kills) {
        int progress[2];
        ASSERT_EQ(::pipe(progress), 0);
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(progress[0]);
            Console::setSink([](std::string_view) {});  // its lines are not the test's
            auto db = LocalDatabase::open();
            for (int i = 0; db; ++i) {
                LayoutTables::rewrite(*db, replies[i % 2]);
                const char byte = 1;
                if (::write(progress[1], &byte, 1) != 1) break;
            }
            ::_exit(0);  // no test teardown in the child
        }
        ::close(progress[1]);
        char byte = 0;
        for (int i = 0; i < 1 + kills % 4 && ::read(progress[0], &byte, 1) == 1; ++i) {
        }
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
        ::close(progress[0]);

        const auto build = upgrades();
        ASSERT_EQ(build.size(), 1u) << "after " << kills << " kills";
        auto expected = layoutOfBuild.find(build.front());
        ASSERT_NE(expected, layoutOfBuild.end()) << build.front();
        if (ids() != expected->second) ++mixed;
    }
    EXPECT_EQ(mixed, 0) << "of " << kills << " kills";
}

class CatalogueTablesTest : public LayoutTablesTest {
  protected:
    bool rewrite(const ComponentsResponse& reply) {
        auto db = LocalDatabase::open();
        EXPECT_TRUE(db.ok());
        return db && CatalogueTables::rewrite(*db, reply);
    }
    std::vector<std::string> kinds() {
        namespace k = tables::component;
        return tableLines(k::table, k::id, k::build_active, k::component_order, k::name_en, k::name_de);
    }
    std::vector<std::string> cards() {
        namespace c = tables::components;
        return tableLines(c::table, c::id, c::id_component, c::build_active, c::components_order, c::image,
                          c::name_it, c::name_fr);
    }
};

const std::vector<CatalogueEntry> kKinds = {{.id = 2, .build_active = 1, .order = 2}, {.id = 1, .order = 1}};
const std::vector<CatalogueEntry> kCards = {{.id = 12, .build_active = 57, .order = 1, .id_component = 1},
                                            {.id = 20, .build_active = 58, .order = 1, .id_component = 2},
                                            {.id = 13, .build_active = 1, .order = 2, .id_component = 1}};

TEST_F(CatalogueTablesTest, BothGroupsAreWrittenRowByRow) {
    Console::Capture console;
    ASSERT_TRUE(rewrite(catalogueReply(1, kKinds, kCards)));
    EXPECT_EQ(kinds(), (std::vector<std::string>{"1|0|1|kind 1 en|kind 1 de", "2|1|2|kind 2 en|kind 2 de"}));
    EXPECT_EQ(cards(), (std::vector<std::string>{"12|1|57|1|components_12|card 12 it|card 12 fr",
                                                 "13|1|1|2|components_13|card 13 it|card 13 fr",
                                                 "20|2|58|1|components_20|card 20 it|card 20 fr"}));
    EXPECT_EQ(console.lines(), (std::vector<std::string>{"component not found", "components not found"}));
}

TEST_F(CatalogueTablesTest, EachGroupStopsAtItsShortestListOnItsOwn) {
    ASSERT_TRUE(rewrite(catalogueReply(1, kKinds, kCards)));
    Console::Capture console;
    ASSERT_TRUE(rewrite(catalogueReply(1, kKinds, kCards, {}, {"components_name_de"})));
    EXPECT_EQ(kinds().size(), 2u);
    EXPECT_EQ(tableLines(tables::components::table, tables::components::id),
              (std::vector<std::string>{"12", "20"}));
    ASSERT_TRUE(rewrite(catalogueReply(1, kKinds, kCards, {"component_name_it"})));
    EXPECT_TRUE(kinds().empty());
    EXPECT_EQ(cards().size(), 3u);
    // A repeated kind stops the kinds; the cards are written all the same.
    ASSERT_TRUE(rewrite(catalogueReply(1, {kKinds[0], kKinds[0], kKinds[1]}, kCards)));
    EXPECT_EQ(tableLines(tables::component::table, tables::component::id), std::vector<std::string>{"2"});
    EXPECT_EQ(cards().size(), 3u);
    EXPECT_TRUE(console.contains("insertion failed: UNIQUE constraint failed: component.id"));
}

}  // namespace
