#include "account/LaterLoginViewModel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/ManualMainQueue.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "support/DevserverFixture.h"
#include "support/QueueDraining.h"
#include "support/TempHome.h"

using platform::core::UserDefaults;

namespace {

class LaterLoginViewModelTest : public testing_support::DevserverSuite {
protected:
    void SetUp() override {
        devserver().reset();
        platform::core::Settings::set("BACKEND_BASE_URL", devserver().baseUrl());
        queue = platform::core::ManualMainQueue::installNew();
    }

    // Sends the code and drains the main queue until the completion came or
    // the devserver has answered and a little longer has passed.
    std::vector<std::optional<std::int64_t>> signIn(const std::shared_ptr<LaterLoginViewModel>& model,
                                                    const std::string& code) {
        std::vector<std::optional<std::int64_t>> results;
        const auto before = loggedSignIns();
        model->code = code;
        model->laterLogin([&](std::optional<std::int64_t> result) { results.push_back(result); });
        testing_support::drainUntil(*queue, [&] { return !results.empty() || loggedSignIns() > before; });
        testing_support::drainFor(*queue, std::chrono::milliseconds(200));
        return results;
    }

    std::size_t loggedSignIns() const {
        auto log = devserver().requestLog();
        std::size_t count = 0;
        for (auto at = log.find("login_later.php"); at != std::string::npos; at = log.find("login_later.php", at + 1))
            ++count;
        return count;
    }

    std::shared_ptr<platform::core::ManualMainQueue> queue;
};

}  // namespace

TEST_F(LaterLoginViewModelTest, ASuccessWritesTheSignInRecordOfAnAccountLessUser) {
    testing_support::TempHome home;
    UserDefaults::standard().set("email_name", std::string("Ann"));
    auto model = std::make_shared<LaterLoginViewModel>();
    auto results = signIn(model, "0f8fad5b-d9cb-469f-a165-70867728950e");
    ASSERT_EQ(results, (std::vector<std::optional<std::int64_t>>{1}));

    auto& d = UserDefaults::standard();
    EXPECT_EQ(d.string("email_name"), "");
    EXPECT_EQ(d.string("email_surname"), "");
    EXPECT_FALSE(d.boolean("appleLogin"));
    EXPECT_FALSE(d.boolean("emailLogin"));
    EXPECT_TRUE(d.boolean("laterLogin"));
    ASSERT_TRUE(model->laterLoginResponse->id.has_value());
    EXPECT_EQ(d.integer("id_user"), *model->laterLoginResponse->id);
    EXPECT_EQ(model->responseStatus(), 1);

    // The same device code signs the same user in again.
    auto again = std::make_shared<LaterLoginViewModel>();
    ASSERT_EQ(signIn(again, "0f8fad5b-d9cb-469f-a165-70867728950e").size(), 1u);
    EXPECT_EQ(again->laterLoginResponse->id, model->laterLoginResponse->id);
}

TEST_F(LaterLoginViewModelTest, ARefusalCallsBackWithZeroAndWritesNothing) {
    testing_support::TempHome home;
    auto model = std::make_shared<LaterLoginViewModel>();
    EXPECT_EQ(signIn(model, ""), (std::vector<std::optional<std::int64_t>>{0}));
    EXPECT_FALSE(UserDefaults::standard().object("laterLogin").has_value());
    EXPECT_FALSE(UserDefaults::standard().object("id_user").has_value());
}

TEST_F(LaterLoginViewModelTest, NoUsableReplyNeverCallsBack) {
    testing_support::TempHome home;
    for (const char* body : {"html", "empty_object"}) {
        testing_support::DevserverFault fault;
        fault.path = "/api/1_7/login_later.php";
        fault.body = body;
        ASSERT_TRUE(devserver().setFault(fault));
        auto model = std::make_shared<LaterLoginViewModel>();
        EXPECT_TRUE(signIn(model, "some-device-code").empty()) << body;
        EXPECT_FALSE(UserDefaults::standard().object("laterLogin").has_value()) << body;
        devserver().clearFaults();
    }
}
