#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "backend/APIService.h"
#include "backend/BackendTestSupport.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/sql/Sql.h"
#include "storage/DatabaseViewModel.h"
#include "storage/LocalDatabase.h"
#include "storage/LocalTables.h"
#include "support/DevserverFixture.h"
#include "support/TempHome.h"
#include "sync/ReplyTableRules.h"

using backend_testing::BackendSettingsFile;
using backend_testing::drainUntil;
using platform::core::ManualMainQueue;

namespace {

// The whole road of a list reply: the devserver's answer, through the client, into the local file.
class ReplyTableRulesDevserverTest : public testing_support::DevserverSuite {
  protected:
    void SetUp() override {
        ASSERT_TRUE(devserver().reset());
        settings = std::make_unique<BackendSettingsFile>(devserver().baseUrl());
        DatabaseViewModel();
    }
    void TearDown() override { settings.reset(); }

    // `Extra`: the operation's optional trailing arguments (a no-answer callback), left at their default.
    template <typename Request, typename Reply, typename... Extra>
    Reply call(void (APIService::*method)(const Request&, APIService::Completion<Reply>, Extra...) const,
               const Request& request) {
        std::optional<Reply> reply;
        bool done = false;
        (APIService().*method)(
            request,
            [&](std::optional<Reply> r) {
                reply = std::move(r);
                done = true;
            },
            Extra{}...);
        EXPECT_TRUE(drainUntil(*queue, [&] { return done; }));
        EXPECT_TRUE(reply.has_value());
        return reply.value_or(Reply{});
    }

    std::int64_t signIn() {
        auto login = call(&APIService::postLaterLogin, LaterLogin{"6f1c2b4e-8a9d-4c3b-9e1f-2a3b4c5d6e7f"});
        EXPECT_EQ(login.response, 1);
        return login.id.value_or(0);
    }

    std::shared_ptr<ManualMainQueue> queue = ManualMainQueue::installNew();
    testing_support::TempHome home;
    std::unique_ptr<BackendSettingsFile> settings;
};

TEST_F(ReplyTableRulesDevserverTest, UnitChoicesReachTheUnitTable) {
    const std::int64_t id = signIn();
    EXPECT_EQ(call(&APIService::postUserUnitsUpdate, UserUnitsViewUpdate{id, 6, 15}).response, 1);
    auto units = call(&APIService::postUserUnits, UserUnitsView{id});
    ASSERT_EQ(units.response, 1);
    ASSERT_TRUE(ReplyTableRules::rewriteUserUnitsView(units));

    namespace t = tables::user_units_view;
    auto db = LocalDatabase::open();
    ASSERT_TRUE(db.ok());
    auto all = db->run(t::table.select());
    ASSERT_TRUE(all.ok());
    EXPECT_EQ(all->size(), units.id->size());
    auto precipitation = db->run(t::table.select().where(t::unit_id == 6));
    ASSERT_TRUE(precipitation.ok());
    ASSERT_EQ(precipitation->size(), 1u);
    EXPECT_EQ((*precipitation)[0].get(t::units_id).value(), 15);
    EXPECT_EQ((*precipitation)[0].get(t::id_user).value(), id);
}

TEST_F(ReplyTableRulesDevserverTest, TheLayoutAndASkinChangeReachTheDashboardTable) {
    const std::int64_t id = signIn();
    auto layout = call(&APIService::postUserComponents, UserComponents{id});
    ASSERT_EQ(ReplyTableRules::applyUserComponents(layout, ReplyTableRules::appBuildNumber()), 1);
    ASSERT_TRUE(layout.id && !layout.id->empty());

    namespace v = tables::user_components_view;
    auto skinOf = [&](std::int64_t row) -> std::optional<std::int64_t> {
        auto db = LocalDatabase::open();
        auto rows = db->run(v::table.select().where(v::id == row));
        if (!rows || rows->size() != 1) return std::nullopt;
        return (*rows)[0].get(v::id_skin).value();
    };
    auto rowCount = [&] {
        auto db = LocalDatabase::open();
        return db->run(v::table.select()).value().size();
    };
    EXPECT_EQ(rowCount(), layout.id->size());

    // The anemometer (card 16) gets its edition (skin 4), addressed by the placed card's row id.
    auto at = std::find(layout.id_components->begin(), layout.id_components->end(), 16);
    ASSERT_NE(at, layout.id_components->end());
    const std::int64_t row = (*layout.id)[static_cast<std::size_t>(at - layout.id_components->begin())];
    EXPECT_EQ(skinOf(row), 0);
    EXPECT_EQ(call(&APIService::postUserComponentsSkinUpdate, UpdateSkinUserComponents{row, 4}).response, 1);
    ASSERT_EQ(ReplyTableRules::applyUserComponents(call(&APIService::postUserComponents, UserComponents{id}),
                                                   ReplyTableRules::appBuildNumber()),
              1);
    EXPECT_EQ(skinOf(row), 4);

    // A reply for an unknown user (status 0) leaves the dashboard as it was.
    EXPECT_EQ(
        ReplyTableRules::applyUserComponents(call(&APIService::postUserComponents, UserComponents{id + 1000}),
                                             ReplyTableRules::appBuildNumber()),
        -1);
    EXPECT_EQ(rowCount(), layout.id->size());
    EXPECT_EQ(skinOf(row), 4);
}

}  // namespace
