#pragma once

#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include "AccountTestSupport.h"
#include "platform/sql/Sql.h"
#include "state/Store.h"
#include "storage/DatabaseViewModel.h"
#include "storage/LocalDatabase.h"
#include "storage/LocalTables.h"
#include "storage/UserLocalDB.h"

namespace account_testing {

// The rows of the local `user` table, as "id email name surname active".
inline std::vector<std::string> userRows() {
    namespace t = tables::user;
    std::vector<std::string> out;
    auto db = LocalDatabase::open();
    if (!db) return {"cannot open"};
    auto rows = db->run(t::table.select().orderBy(t::id.asc()));
    if (!rows) return {"cannot read"};
    for (const auto& row : *rows)
        out.push_back(std::to_string(row.get(t::id).valueOr(-1)) + " " + row.get(t::email).valueOr("?") +
                      " " + row.get(t::name).valueOr("?") + " " + row.get(t::surname).valueOr("?") + " " +
                      std::to_string(row.get(t::active).valueOr(-1)));
    return out;
}

inline std::string describe(const UserLocalDB& u) {
    auto text = [](const std::optional<std::string>& s) { return s ? *s : std::string("-"); };
    auto number = [](const std::optional<std::int64_t>& n) {
        return n ? std::to_string(*n) : std::string("-");
    };
    return number(u.id) + " " + text(u.email) + " " + text(u.name) + " " + text(u.surname) + " " +
           number(u.active);
}

// A devserver suite with the local tables and a registered e-mail account signed in.
class AccountScreensTest : public DevserverTest {
  protected:
    void SetUp() override {
        DevserverTest::SetUp();
        DatabaseViewModel tables;
        devserver().post("api/1_7/register.php",
                         "name=Ann&surname=Lee&email=ann.lee%40example.com&password=Secret%2B1");
        auto reply = devserver().post("api/1_7/login.php", "email=ann.lee%40example.com&password=Secret%2B1");
        std::smatch match;
        ASSERT_TRUE(std::regex_search(reply.body, match, std::regex("\"id\"\\s*:\\s*([0-9]+)")))
            << reply.body;
        idUser = std::stoll(match[1]);
        Store store;
        store.idUser = idUser;
        store.emailLogin = true;
    }
    void TearDown() override { devserver().clearFaults(); }

    std::int64_t idUser = 0;
};

}  // namespace account_testing
