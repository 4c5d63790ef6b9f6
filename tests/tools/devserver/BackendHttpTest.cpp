// The backend operations over real loopback HTTP against the running devserver:
// form bodies percent-encoded as the app sends them, JSON replies, and state that
// outlives a restart on the same data folder.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/DevserverFixture.h"

namespace {

using nlohmann::json;
using testing_support::DevserverSuite;
using Form = std::vector<std::pair<std::string, std::string>>;

// Form encoding as the app writes it: unreserved bytes unchanged, every other byte %XX.
std::string encode(const Form& form) {
    static const char hex[] = "0123456789ABCDEF";
    std::string body;
    for (const auto& [key, value] : form) {
        if (!body.empty()) body += '&';
        body += key + "=";
        for (unsigned char c : value) {
            if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
                body += static_cast<char>(c);
            } else {
                body += '%';
                body += hex[c >> 4];
                body += hex[c & 0xF];
            }
        }
    }
    return body;
}

class BackendHttpTest : public DevserverSuite {
  protected:
    void SetUp() override { ASSERT_TRUE(devserver().reset()); }

    json post(const std::string& operation, const Form& form) {
        auto reply = devserver().post("api/1_7/" + operation + ".php", encode(form));
        EXPECT_EQ(reply.error, "") << operation;
        EXPECT_EQ(reply.status, 200) << operation;
        EXPECT_NE(reply.contentType.find("application/json"), std::string::npos) << operation;
        json body = json::parse(reply.body, nullptr, false);
        EXPECT_TRUE(body.is_object()) << operation << ": " << reply.body;
        return body;
    }

    int status(const std::string& operation, const Form& form) {
        json body = post(operation, form);
        return body.contains("response") && body["response"].is_number_integer() ? body["response"].get<int>()
                                                                                 : -100;
    }
};

constexpr const char* password = "p&ss=w+rd %25 ü";

TEST_F(BackendHttpTest, EveryOperationHasAHappyPathAndAFailureStatus) {
    ASSERT_EQ(
        status(
            "register",
            {{"name", "Ada"}, {"surname", "Lovelace"}, {"email", "ada@example.org"}, {"password", password}}),
        1);
    json signIn = post("login", {{"email", "ada@example.org"}, {"password", password}});
    ASSERT_EQ(signIn["response"], 1);
    const std::string user = std::to_string(signIn["id"].get<std::int64_t>());

    ASSERT_EQ(status("location_add", {{"id_user", user},
                                      {"name", "São Paulo & Co"},
                                      {"region", "SP"},
                                      {"country", "Brazil"},
                                      {"timezone_id", "America/Sao_Paulo"},
                                      {"utc_offset", "-3.0"},
                                      {"latitude", "-23.55"},
                                      {"longitude", "-46.63"}}),
              1);
    json places = post("location", {{"os", "iOS"}, {"id_user", user}});
    ASSERT_EQ(places["location_name"].back(), "São Paulo & Co");
    const std::string place = std::to_string(places["location_id"].back().get<std::int64_t>());

    struct Step {
        std::string operation;
        Form form;
        int expected;
    };
    const std::vector<Step> steps = {
        {"login", {{"email", "ada@example.org"}, {"password", "p&ss"}}, 0},
        {"register", {{"name", "A"}, {"surname", "B"}, {"email", "ada@example.org"}, {"password", "x"}}, 2},
        {"register", {{"name", "A"}, {"surname", "B"}, {"email", ""}, {"password", "x"}}, 0},
        {"recovery", {{"email", "ada@example.org"}}, 1},
        {"recovery", {{"email", "nobody@example.org"}}, 0},
        {"login_later", {{"code", "0b7e1a40-1111-4222-8333-444455556666"}}, 1},
        {"login_later", {{"code", ""}}, 0},
        {"login_apple",
         {{"apple_user", "000123.abc"}, {"email", "r@relay.example"}, {"name", "R"}, {"surname", "S"}},
         1},
        {"login_apple", {{"apple_user", "000123.abc"}, {"email", ""}, {"name", ""}, {"surname", ""}}, 2},
        {"login_apple", {{"apple_user", ""}, {"email", ""}, {"name", ""}, {"surname", ""}}, 0},
        {"components", {{"os", "iOS"}}, 1},
        {"components", {}, 0},
        {"user", {{"os", "iOS"}, {"id_user", user}}, 1},
        {"user", {{"os", "iOS"}, {"id_user", "abc"}}, 0},
        {"user_edit", {{"id_user", user}, {"name", "Augusta Ada"}, {"surname", "King"}}, 1},
        {"user_edit", {{"id_user", "0"}, {"name", "X"}, {"surname", "Y"}}, 0},
        {"location", {{"os", "iOS"}, {"id_user", "0"}}, 0},
        {"location_components_num", {{"os", "iOS"}, {"id_user", user}}, 1},
        {"location_components_num", {{"os", "iOS"}}, 0},
        {"location_add",
         {{"id_user", user},
          {"name", "São Paulo & Co"},
          {"region", "SP"},
          {"country", "Brazil"},
          {"timezone_id", "America/Sao_Paulo"},
          {"utc_offset", "-3.0"},
          {"latitude", "-23.55"},
          {"longitude", "-46.63"}},
         2},
        {"location_order", {{"id_user", user}, {"from_order", "1"}, {"to_order", "1"}}, 1},
        {"location_order", {{"id_user", user}, {"from_order", "1"}, {"to_order", "2"}}, 0},
        {"components_add", {{"id_location", place}, {"id_components", "5,18,2"}}, 1},
        {"components_add", {{"id_location", place}, {"id_components", "5"}}, 2},
        {"components_add", {{"id_location", place}, {"id_components", "5,28"}}, 0},
        {"components_local_add",
         {{"id_user", user}, {"id_components", "24"}, {"city", "Milan"}, {"lat", "45.46"}, {"lon", "9.19"}},
         2},
        {"components_local_add",
         {{"id_user", user}, {"id_components", ""}, {"city", ""}, {"lat", ""}, {"lon", ""}},
         0},
        {"components_user", {{"id_user", user}}, 1},
        {"components_user", {{"id_user", "-1"}}, 0},
        {"units_user", {{"id_user", user}}, 1},
        {"units_user", {{"id_user", "x"}}, 0},
        {"units_user_update", {{"id_user", user}, {"id_unit", "1"}, {"id_units", "2"}}, 1},
        {"units_user_update", {{"id_user", user}, {"id_unit", "1"}, {"id_units", "16"}}, 0},
        {"components_order",
         {{"id_user", user},
          {"id_location", place},
          {"id_component", "2"},
          {"from_order", "2"},
          {"to_order", "1"}},
         1},
        {"components_order",
         {{"id_user", user},
          {"id_location", place},
          {"id_component", "2"},
          {"from_order", "0"},
          {"to_order", "1"}},
         0},
        {"components_delete",
         {{"id_user", user}, {"id_location", place}, {"id_component", "2"}, {"id_components", "5"}},
         1},
        {"components_delete",
         {{"id_user", user}, {"id_location", place}, {"id_component", "2"}, {"id_components", "5"}},
         0},
        {"component_order",
         {{"id_user", user}, {"id_location", place}, {"from_order", "2"}, {"to_order", "1"}},
         1},
        {"component_order",
         {{"id_user", user}, {"id_location", place}, {"from_order", "3"}, {"to_order", "1"}},
         0},
        {"component_delete", {{"id_user", user}, {"id_location", place}, {"id_component", "3"}}, 1},
        {"component_delete", {{"id_user", user}, {"id_location", place}, {"id_component", "3"}}, 0},
        {"skin_user_add", {{"id_user", user}, {"id_skin", "4"}}, 1},
        {"skin_user_add", {{"id_user", user}, {"id_skin", "0"}}, 0},
        {"token_user_add", {{"id_user", user}, {"token", std::string(64, 'f')}}, 1},
        {"token_user_add", {{"id_user", user}, {"token", ""}}, 0},
        {"location_delete", {{"id_user", user}, {"id_location", "0"}}, 0},
        {"location_delete", {{"id_user", user}, {"id_location", place}}, 1},
        {"account_delete", {{"id_user", user}, {"email", "eve@example.org"}}, 0},
        {"account_delete", {{"id_user", user}, {"email", "ada@example.org"}}, 1},
    };
    for (const Step& step : steps)
        EXPECT_EQ(status(step.operation, step.form), step.expected)
            << step.operation << " " << encode(step.form);
}

// Forms far over cpp-httplib's own 8 KiB form limit still reach the operations, which refuse an
// over-long field the way the backend does.
TEST_F(BackendHttpTest, OverLongFieldsGetTheBackendsRefusal) {
    ASSERT_EQ(
        status(
            "register",
            {{"name", "Ada"}, {"surname", "Lovelace"}, {"email", "ada@example.org"}, {"password", password}}),
        1);
    json signIn = post("login", {{"email", "ada@example.org"}, {"password", password}});
    const std::string user = std::to_string(signIn["id"].get<std::int64_t>());
    const std::string longText(20000, 'n');
    const std::vector<std::pair<std::string, Form>> cases = {
        {"user_edit", {{"id_user", user}, {"name", longText}, {"surname", "King"}}},
        {"register", {{"name", longText}, {"surname", "B"}, {"email", "bob@example.org"}, {"password", "x"}}},
        {"location_add",
         {{"id_user", user},
          {"name", longText},
          {"region", "SP"},
          {"country", "Brazil"},
          {"timezone_id", "America/Sao_Paulo"},
          {"utc_offset", "-3.0"},
          {"latitude", "-23.55"},
          {"longitude", "-46.63"}}},
        {"token_user_add", {{"id_user", user}, {"token", longText}}},
    };
    for (const auto& [operation, form] : cases) EXPECT_EQ(status(operation, form), 0) << operation;

    json profile = post("user", {{"os", "iOS"}, {"id_user", user}});
    EXPECT_EQ(profile["user_name"], "Ada");
    EXPECT_EQ(profile["user_surname"], "Lovelace");
    EXPECT_EQ(status("login", {{"email", "bob@example.org"}, {"password", "x"}}), 0);
    EXPECT_EQ(post("location", {{"os", "iOS"}, {"id_user", user}}).dump().find(longText), std::string::npos);
}

TEST_F(BackendHttpTest, SkinOfAPlacedCardChangesThroughItsRowId) {
    json later = post("login_later", {{"code", "device-code-1"}});
    ASSERT_EQ(later["response"], 1);
    const std::string user = std::to_string(later["id"].get<std::int64_t>());
    json layout = post("components_user", {{"id_user", user}});
    std::string sunRow;
    for (std::size_t i = 0; i < layout["id"].size(); ++i)
        if (layout["id_components"][i] == 12) sunRow = std::to_string(layout["id"][i].get<std::int64_t>());
    ASSERT_FALSE(sunRow.empty());
    EXPECT_EQ(status("skin_user_components_update", {{"id_user_components", sunRow}, {"id_skin", "1"}}), 1);
    EXPECT_EQ(status("skin_user_components_update", {{"id_user_components", sunRow}, {"id_skin", "2"}}), 0);
    layout = post("components_user", {{"id_user", user}});
    for (std::size_t i = 0; i < layout["id"].size(); ++i)
        EXPECT_EQ(layout["id_skin"][i], layout["id_components"][i] == 12 ? 1 : 0);
}

TEST_F(BackendHttpTest, TheForceUpgradeEntryOfTheLayoutIsSetUntilAReset) {
    json later = post("login_later", {{"code", "device-code-2"}});
    const std::string user = std::to_string(later["id"].get<std::int64_t>());
    EXPECT_EQ(post("components_user", {{"id_user", user}})["force_upgrade_build"], json({1}));

    ASSERT_TRUE(devserver().setForceUpgrade("1.8", 57));
    json layout = post("components_user", {{"id_user", user}});
    EXPECT_EQ(layout["response"], 1);
    EXPECT_EQ(layout["force_upgrade_id"], json({1}));
    EXPECT_EQ(layout["force_upgrade_version"], json({"1.8"}));
    EXPECT_EQ(layout["force_upgrade_build"], json({57}));
    EXPECT_EQ(devserver()
                  .post("__control/force_upgrade", R"({"version": "1.8", "build": "57"})", "application/json")
                  .status,
              400);

    ASSERT_TRUE(devserver().reset());
    later = post("login_later", {{"code", "device-code-2"}});
    layout = post("components_user", {{"id_user", std::to_string(later["id"].get<std::int64_t>())}});
    EXPECT_EQ(layout["force_upgrade_version"], json({"1.0"}));
    EXPECT_EQ(layout["force_upgrade_build"], json({1}));
}

TEST_F(BackendHttpTest, ARestartKeepsASignedUpUserAndTheirPlaces) {
    ASSERT_EQ(
        status("register",
               {{"name", "Ada"}, {"surname", "L"}, {"email", "ada@example.org"}, {"password", password}}),
        1);
    const std::string user = std::to_string(
        post("login", {{"email", "ada@example.org"}, {"password", password}})["id"].get<std::int64_t>());
    ASSERT_EQ(status("location_add", {{"id_user", user},
                                      {"name", "Oslo"},
                                      {"region", "Oslo"},
                                      {"country", "Norway"},
                                      {"timezone_id", "Europe/Oslo"},
                                      {"utc_offset", "1.0"},
                                      {"latitude", "59.91"},
                                      {"longitude", "10.75"}}),
              1);
    json before = post("location", {{"os", "iOS"}, {"id_user", user}});

    ASSERT_TRUE(devserver().restart());
    json signIn = post("login", {{"email", "ada@example.org"}, {"password", password}});
    EXPECT_EQ(signIn["response"], 1);
    EXPECT_EQ(std::to_string(signIn["id"].get<std::int64_t>()), user);
    EXPECT_EQ(post("location", {{"os", "iOS"}, {"id_user", user}}), before);

    // Neither the database files nor the request log hold the password.
    std::string bytes;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(devserver().dataDir())) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    EXPECT_NE(bytes.find("ada@example.org"), std::string::npos);
    EXPECT_EQ(bytes.find(password), std::string::npos);
    EXPECT_EQ(bytes.find("p&ss=w+rd"), std::string::npos);
    EXPECT_EQ(devserver().requestLog().find("p&ss=w+rd"), std::string::npos);
    EXPECT_EQ(devserver().requestLog().find("p%26ss"), std::string::npos);
}

TEST_F(BackendHttpTest, ConcurrentChangesOfOneUserKeepTheListConsistent) {
    json later = post("login_later", {{"code", "shared-device"}});
    const std::string user = std::to_string(later["id"].get<std::int64_t>());
    constexpr int threads = 6, placesPerThread = 4;
    std::vector<std::thread> workers;
    std::vector<int> added(threads, 0);
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < placesPerThread; ++i) {
                std::string name = "Place " + std::to_string(t) + "-" + std::to_string(i);
                auto reply =
                    devserver().post("api/1_7/location_add.php", encode({{"id_user", user},
                                                                         {"name", name},
                                                                         {"region", ""},
                                                                         {"country", ""},
                                                                         {"timezone_id", "UTC"},
                                                                         {"utc_offset", "0.0"},
                                                                         {"latitude", std::to_string(t)},
                                                                         {"longitude", std::to_string(i)}}));
                if (reply.body == R"({"response":1})") ++added[t];
            }
        });
    for (auto& w : workers) w.join();
    for (int t = 0; t < threads; ++t) EXPECT_EQ(added[t], placesPerThread) << t;

    json list = post("location", {{"os", "iOS"}, {"id_user", user}});
    ASSERT_EQ(list["location_id"].size(), static_cast<std::size_t>(threads * placesPerThread + 1));
    std::set<int> orders(list["location_location_order"].begin() + 1, list["location_location_order"].end());
    EXPECT_EQ(orders.size(), static_cast<std::size_t>(threads * placesPerThread));
    EXPECT_EQ(*orders.begin(), 1);
    EXPECT_EQ(*orders.rbegin(), threads * placesPerThread);
}

}  // namespace
