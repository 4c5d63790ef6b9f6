#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/ManualMainQueue.h"
#include "platform/core/Settings.h"
#include "platform/sql/Sql.h"
#include "platform/view/testing/Scene.h"
#include "state/Store.h"
#include "storage/DatabaseViewModel.h"
#include "storage/LocalDatabase.h"
#include "storage/LocalTables.h"
#include "storage/UserUnitsViewLocalDB.h"
#include "support/DevserverFixture.h"
#include "support/DevserverRequests.h"
#include "support/QueueDraining.h"
#include "support/TempHome.h"

namespace units_testing {

using testing_support::drainAfterRequests;
using testing_support::drainUntil;
using testing_support::requestCount;

// The rows of `user_units_view` in table order, read independently of the model.
inline std::vector<UserUnitsViewLocalDB> storedUnitRows() {
    using namespace tables::user_units_view;
    std::vector<UserUnitsViewLocalDB> rows;
    auto db = LocalDatabase::open();
    if (!db) return rows;
    auto selected = db->run(table.select());
    if (!selected) return rows;
    for (const platform::sql::Row& row : *selected) {
        auto record = row.as<UserUnitsViewLocalDB>(
            id, id_user, unit_id, unit_name_en, unit_name_it, unit_name_es, unit_name_fr, unit_name_de,
            units_id, units_name_en, units_name_it, units_name_es, units_name_fr, units_name_de, last_update);
        if (record) rows.push_back(*record);
    }
    return rows;
}

// A stored unit row with generated names.
inline UserUnitsViewLocalDB unitRow(std::int64_t id, std::int64_t unitId, std::int64_t unitsId,
                                    std::int64_t idUser = 42) {
    std::string c = "category " + std::to_string(unitId);
    std::string o = "option " + std::to_string(unitsId);
    return {id,        idUser,    unitId,    c,         c + " it",
            c + " es", c + " fr", c + " de", unitsId,   o,
            o + " it", o + " es", o + " fr", o + " de", "2026-12-21 10:00:00"};
}

inline void storeUnitRows(const std::vector<UserUnitsViewLocalDB>& rows) {
    using namespace tables::user_units_view;
    auto db = LocalDatabase::open();
    ASSERT_TRUE(db);
    for (const UserUnitsViewLocalDB& r : rows)
        ASSERT_TRUE(
            db->run(table.insert({id.set(*r.id), id_user.set(*r.id_user), unit_id.set(*r.unit_id),
                                  unit_name_en.set(*r.unit_name_en), unit_name_it.set(*r.unit_name_it),
                                  unit_name_es.set(*r.unit_name_es), unit_name_fr.set(*r.unit_name_fr),
                                  unit_name_de.set(*r.unit_name_de), units_id.set(*r.units_id),
                                  units_name_en.set(*r.units_name_en), units_name_it.set(*r.units_name_it),
                                  units_name_es.set(*r.units_name_es), units_name_fr.set(*r.units_name_fr),
                                  units_name_de.set(*r.units_name_de), last_update.set(*r.last_update)})));
}

// A test against the shared devserver: its own home with the tables created,
// a manual main queue, the backend address pointed at the devserver, and a
// fresh account-less user whose id the app state holds.
class DevserverUnitsTest : public testing_support::DevserverSuite {
  protected:
    void SetUp() override {
        ASSERT_TRUE(devserver().running());
        ASSERT_TRUE(devserver().reset());
        previousBaseUrl_ = platform::core::Settings::value("BACKEND_BASE_URL");
        platform::core::Settings::set("BACKEND_BASE_URL", devserver().baseUrl());
        DatabaseViewModel tables;
        auto reply = devserver().post("api/1_7/login_later.php", "code=units-test-device");
        std::smatch match;
        ASSERT_TRUE(std::regex_search(reply.body, match, std::regex("\"id\"\\s*:\\s*([0-9]+)")))
            << reply.body;
        idUser = std::stoll(match[1]);
        Store().idUser = idUser;
    }
    void TearDown() override { platform::core::Settings::set("BACKEND_BASE_URL", previousBaseUrl_); }

    // Runs the queue and the scene until `done` holds (replies arrive meanwhile).
    bool until(platform::view::testing::Scene& scene, const std::function<bool()>& done) {
        return drainUntil(*queue, [&] {
            scene.runUntilIdle();
            return done();
        });
    }

    static testing_support::DevserverFault replyBody(std::string body) {
        testing_support::DevserverFault fault;
        fault.path = "/api/1_7/units_user.php";
        fault.body = std::move(body);
        return fault;
    }

    testing_support::TempHome home;
    std::shared_ptr<platform::core::ManualMainQueue> queue = platform::core::ManualMainQueue::installNew();
    std::int64_t idUser = 0;

  private:
    std::string previousBaseUrl_;
};

}  // namespace units_testing
