#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "BackendTestSupport.h"
#include "backend/APIService.h"
#include "platform/core/Console.h"
#include "platform/core/ManualMainQueue.h"
#include "support/DevserverFixture.h"

using backend_testing::BackendSettingsFile;
using backend_testing::drainUntil;
using platform::core::Console;
using platform::core::ManualMainQueue;
using testing_support::DevserverFault;

namespace {

template <typename Reply>
concept HasPlaceholder = requires {
    Reply::placeholder(0);
};

// A reply as a short text: "none", "empty" (every field absent), "placeholder N", or "response N".
template <typename Reply>
std::string summary(const std::optional<Reply>& reply) {
    if (!reply) return "none";
    if (*reply == Reply{}) return "empty";
    if constexpr (HasPlaceholder<Reply>) {
        for (std::int64_t code : {0, -3, -4})
            if (*reply == Reply::placeholder(code)) return "placeholder " + std::to_string(code);
    }
    return "response " + (reply->response ? std::to_string(*reply->response) : std::string("absent"));
}

// Sends one operation; every delivery is reported as its summary.
using Send = std::function<void(const APIService&, std::function<void(std::string)> report)>;

template <typename Request, typename Reply>
Send op(void (APIService::*method)(const Request&, APIService::Completion<Reply>) const, Request request) {
    return [method, request](const APIService& api, std::function<void(std::string)> report) {
        (api.*method)(request, [report](std::optional<Reply> reply) { report(summary(reply)); });
    };
}
// An operation with a "no answer" callback: a request that gets no reply reports "no answer".
template <typename Request, typename Reply>
Send op(void (APIService::*method)(const Request&, APIService::Completion<Reply>, APIService::NoAnswer) const,
        Request request) {
    return [method, request](const APIService& api, std::function<void(std::string)> report) {
        (api.*method)(
            request, [report](std::optional<Reply> reply) { report(summary(reply)); },
            [report] { report("no answer"); });
    };
}

struct Operation {
    const char* path;
    Send send;
    const char* undecodable;            // what a body that does not decode gives
    const char* record = "response 0";  // what the devserver answers (no such user, or refused)
};

DevserverFault fault(std::string path, int status, std::string body, std::string wrongTypeField = "",
                     bool dropConnection = false) {
    DevserverFault f;
    f.path = std::move(path);
    f.status = status;
    f.body = std::move(body);
    f.wrongTypeField = std::move(wrongTypeField);
    f.dropConnection = dropConnection;
    return f;
}

std::vector<Operation> operations() {
    using A = APIService;
    return {
        {"/api/1_7/login_apple.php", op(&A::postAppleRegister, AppleRegister{"", "", "", ""}), "none"},
        {"/api/1_7/login.php", op(&A::postEmailLogin, EmailLogin{"nobody@example.com", "wrong"}), "none"},
        {"/api/1_7/register.php", op(&A::postEmailRegister, EmailRegister{"", "", "not an address", ""}),
         "none"},
        {"/api/1_7/recovery.php", op(&A::postResetPassword, ResetPassword{"nobody@example.com"}), "none"},
        {"/api/1_7/login_later.php", op(&A::postLaterLogin, LaterLogin{""}), "none"},
        {"/api/1_7/components.php", op(&A::postComponents, Components{"iOS"}), "placeholder 0", "response 1"},
        {"/api/1_7/user.php", op(&A::postUser, UserRequest{"iOS", 999999}), "none"},
        {"/api/1_7/user_edit.php", op(&A::postUserEdit, UserEditRequest{999999, "A", "B"}), "none"},
        {"/api/1_7/location.php", op(&A::postLocation, RequestLocation{"iOS", 999999}), "none"},
        {"/api/1_7/location_components_num.php",
         op(&A::postLocationComponentsNum, RequestLocationUserComponentsView{"iOS", 999999}),
         "placeholder 0"},
        {"/api/1_7/location_add.php",
         op(&A::postLocationInsert, InsertLocation{999999, "", "", "", "", 0, "", ""}), "none"},
        {"/api/1_7/location_delete.php", op(&A::postLocationDelete, DeleteLocation{999999, 1}), "none"},
        {"/api/1_7/location_order.php", op(&A::postLocationOrder, OrderLocation{999999, 1, 2}), "none"},
        {"/api/1_7/components_local_add.php",
         op(&A::postComponentsLocalInsert, InsertComponentsLocal{999999, {1}, "", "", ""}), "none"},
        {"/api/1_7/components_add.php", op(&A::postComponentsInsert, InsertComponents{999999, {1}}), "none"},
        {"/api/1_7/units_user.php", op(&A::postUserUnits, UserUnitsView{999999}), "placeholder 0"},
        {"/api/1_7/units_user_update.php", op(&A::postUserUnitsUpdate, UserUnitsViewUpdate{999999, 1, 1}),
         "response 0"},
        {"/api/1_7/component_delete.php",
         op(&A::postComponentDelete, DeleteComponentUserComponents{999999, 1, 1}), "none"},
        {"/api/1_7/component_order.php",
         op(&A::postComponentOrder, OrderComponentUserComponents{999999, 1, 1, 2}), "none"},
        {"/api/1_7/components_delete.php",
         op(&A::postComponentsDelete, DeleteComponentsUserComponents{999999, 1, 1, 1}), "none"},
        {"/api/1_7/components_order.php",
         op(&A::postComponentsOrder, OrderComponentComponentsUserComponents{999999, 1, 1, 1, 2}), "none"},
        {"/api/1_7/account_delete.php", op(&A::postAccountDelete, AccountDelete{999999, "a@b.c"}), "none"},
        {"/api/1_7/skin_user_add.php", op(&A::postUserSkinInsert, InsertUserSkin{999999, 1}), "none"},
        {"/api/1_7/skin_user_components_update.php",
         op(&A::postUserComponentsSkinUpdate, UpdateSkinUserComponents{999999, 0}), "none"},
        {"/api/1_7/token_user_add.php", op(&A::postUserTokenInsert, InsertUserToken{999999, "00ff"}), "none"},
    };
}

class APIServiceRepliesTest : public testing_support::DevserverSuite {
  protected:
    void SetUp() override {
        ASSERT_TRUE(devserver().reset());
        settings = std::make_unique<BackendSettingsFile>(devserver().baseUrl());
    }
    void TearDown() override {
        devserver().clearFaults();
        settings.reset();
    }

    // Sends `send` once and collects its deliveries until `expected` have arrived (or, with 0, until
    // the reply has been handled: its "error=" line or its first delivery).
    std::vector<std::string> exchange(const Send& send, std::size_t expected, Console::Capture& console) {
        auto seen = std::make_shared<std::vector<std::string>>();
        send(APIService(), [seen](std::string s) { seen->push_back(std::move(s)); });
        bool finished = drainUntil(*queue, [&] {
            return expected ? seen->size() >= expected : console.contains("error=") || !seen->empty();
        });
        EXPECT_TRUE(finished);
        queue->runUntilIdle();
        return *seen;
    }

    std::shared_ptr<ManualMainQueue> queue = ManualMainQueue::installNew();
    std::unique_ptr<BackendSettingsFile> settings;
};

int countLines(const Console::Capture& console, const std::string& prefix) {
    int n = 0;
    for (const auto& line : console.lines()) n += line.rfind(prefix, 0) == 0;
    return n;
}

TEST_F(APIServiceRepliesTest, EveryOperationFollowsTheReplyMatrix) {
    for (const Operation& o : operations()) {
        SCOPED_TRACE(o.path);
        {
            SCOPED_TRACE("status 200 with a record");
            Console::Capture console;
            EXPECT_EQ(exchange(o.send, 1, console), std::vector<std::string>{o.record});
            EXPECT_TRUE(console.lines().empty());
        }
        {
            SCOPED_TRACE("status 500 with JSON");
            ASSERT_TRUE(devserver().setFault(fault(o.path, 500, R"({"response": 0})")));
            Console::Capture console;
            EXPECT_EQ(exchange(o.send, 1, console), std::vector<std::string>{"response 0"});
            auto lines = console.lines();
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_EQ(lines[0], "statusCode should be 200, but is 500");
            EXPECT_EQ(lines[1].rfind("response = ", 0), 0u);
            EXPECT_NE(lines[1].find(o.path), std::string::npos);
            EXPECT_EQ(lines[1].find("application/json"), std::string::npos);  // no header values
        }
        {
            SCOPED_TRACE("status 200 with HTML");
            ASSERT_TRUE(devserver().setFault(fault(o.path, 200, "html")));
            Console::Capture console;
            EXPECT_EQ(exchange(o.send, 1, console), std::vector<std::string>{o.undecodable});
            EXPECT_TRUE(console.lines().empty());
        }
        {
            SCOPED_TRACE("a wrongly typed status");
            ASSERT_TRUE(devserver().setFault(fault(o.path, 0, "", "response")));
            Console::Capture console;
            EXPECT_EQ(exchange(o.send, 1, console), std::vector<std::string>{o.undecodable});
        }
        {
            SCOPED_TRACE("the empty object");
            ASSERT_TRUE(devserver().setFault(fault(o.path, 0, "empty_object")));
            Console::Capture console;
            EXPECT_EQ(exchange(o.send, 1, console), std::vector<std::string>{"empty"});
        }
        {
            SCOPED_TRACE("a dropped connection");
            ASSERT_TRUE(devserver().setFault(fault(o.path, 0, "", "", true)));
            Console::Capture console;
            // Only the operations with a "no answer" callback report anything (see below).
            for (const std::string& seen : exchange(o.send, 0, console)) EXPECT_EQ(seen, "no answer");
            EXPECT_EQ(countLines(console, "error="), 1);
            EXPECT_EQ(console.lines().size(), 1u);
        }
        devserver().clearFaults();
    }
}

TEST_F(APIServiceRepliesTest, TheNoAnswerPathRunsOnlyWhenNoReplyCame) {
    using A = APIService;
    const std::vector<std::pair<const char*, Send>> places = {
        {"/api/1_7/location.php", op(&A::postLocation, RequestLocation{"iOS", 999999})},
        {"/api/1_7/location_components_num.php",
         op(&A::postLocationComponentsNum, RequestLocationUserComponentsView{"iOS", 999999})},
        {"/api/1_7/location_add.php",
         op(&A::postLocationInsert, InsertLocation{999999, "", "", "", "", 0, "", ""})},
        {"/api/1_7/location_delete.php", op(&A::postLocationDelete, DeleteLocation{999999, 1})},
        {"/api/1_7/location_order.php", op(&A::postLocationOrder, OrderLocation{999999, 1, 2})},
    };
    for (const auto& [path, send] : places) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(devserver().setFault(fault(path, 0, "", "", true)));
        {
            Console::Capture console;
            EXPECT_EQ(exchange(send, 1, console), std::vector<std::string>{"no answer"});
            EXPECT_EQ(countLines(console, "error="), 1);
        }
        ASSERT_TRUE(devserver().setFault(fault(path, 503, "html")));
        {
            Console::Capture console;
            auto seen = exchange(send, 1, console);
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_NE(seen[0], "no answer");
        }
        devserver().clearFaults();
    }
}

TEST_F(APIServiceRepliesTest, TheLayoutDownloadAlwaysAnswers) {
    const std::string path = "/api/1_7/components_user.php";
    Send layout = op(&APIService::postUserComponents, UserComponents{999999});
    struct Case {
        const char* name;
        std::optional<DevserverFault> fault;
        std::vector<std::string> deliveries;
        std::size_t lines;
    };
    const std::vector<Case> cases = {
        {"status 200 with a record", std::nullopt, {"response 0"}, 0},
        {"status 200 with only a status", fault(path, 0, R"({"response": 1})"), {"response 1"}, 0},
        {"status 200 with HTML", fault(path, 200, "html"), {"placeholder 0"}, 0},
        {"status 200 with a blank body", fault(path, 200, " "), {"placeholder 0"}, 0},
        {"a text where a list belongs",
         fault(path, 0, R"({"response": 1, "id": "1"})"),
         {"placeholder 0"},
         0},
        {"status 500 with JSON", fault(path, 500, ""), {"placeholder -4", "response 0"}, 2},
        {"status 503 with HTML", fault(path, 503, "html"), {"placeholder -4", "placeholder 0"}, 2},
        {"a dropped connection", fault(path, 0, "", "", true), {"placeholder -3"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(devserver().clearFaults());
        if (c.fault) {
            ASSERT_TRUE(devserver().setFault(*c.fault));
        }
        Console::Capture console;
        EXPECT_EQ(exchange(layout, c.deliveries.size(), console), c.deliveries);
        EXPECT_EQ(console.lines().size(), c.lines);
    }
}

// Texts travel through the real backend and come back in its replies.
TEST_F(APIServiceRepliesTest, TextsComeBackFromTheBackendAsTyped) {
    APIService api;
    const std::string name = "Zoë & Co = 100% + more";
    const std::string password = "p&ss=w+rd% é";
    std::optional<EmailRegisterResponse> registered;
    api.postEmailRegister({name, "O'Neil", "zoe@example.com", password}, [&](auto r) { registered = r; });
    ASSERT_TRUE(drainUntil(*queue, [&] { return registered.has_value(); }));
    EXPECT_EQ(registered->response, 1);

    std::optional<EmailLoginResponse> login;
    api.postEmailLogin({"zoe@example.com", password}, [&](auto r) { login = r; });
    ASSERT_TRUE(drainUntil(*queue, [&] { return login.has_value(); }));
    ASSERT_EQ(login->response, 1);
    EXPECT_EQ(login->name, name);
    EXPECT_EQ(login->surname, "O'Neil");
    ASSERT_TRUE(login->id.has_value());
    const std::int64_t id = *login->id;

    const std::string surname = "a&surname=b+c%20 東京";
    std::optional<UserEditResponse> edited;
    api.postUserEdit({id, "Ærø", surname}, [&](auto r) { edited = r; });
    ASSERT_TRUE(drainUntil(*queue, [&] { return edited.has_value(); }));
    EXPECT_EQ(edited->response, 1);

    std::optional<UserResponse> profile;
    api.postUser({"iOS", id}, [&](auto r) { profile = r; });
    ASSERT_TRUE(drainUntil(*queue, [&] { return profile.has_value(); }));
    EXPECT_EQ(profile->response, 1);
    EXPECT_EQ(profile->user_name, "Ærø");
    EXPECT_EQ(profile->user_surname, surname);

    const std::string place = "Sankt Pölten & Umgebung=1+1";
    std::optional<InsertLocationResponse> added;
    api.postLocationInsert(
        {id, place, "Niederösterreich", "Österreich", "Europe/Vienna", 1.0, "48.2", "15.63"},
        [&](auto r) { added = r; });
    ASSERT_TRUE(drainUntil(*queue, [&] { return added.has_value(); }));
    EXPECT_EQ(added->response, 1);

    std::optional<LocationResponse> places;
    api.postLocation({"iOS", id}, [&](auto r) { places = r; });
    ASSERT_TRUE(drainUntil(*queue, [&] { return places.has_value(); }));
    ASSERT_EQ(places->response, 1);
    ASSERT_TRUE(places->location_name.has_value());
    ASSERT_EQ(places->location_name->size(), 2u);  // the device position, then the saved place
    EXPECT_EQ(places->location_name->at(1), place);
    EXPECT_EQ(places->location_utc_offset->at(1), 1.0);
    EXPECT_EQ(places->location_latitude->at(1), "48.2");
}

}  // namespace
