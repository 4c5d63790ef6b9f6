// The account models against the devserver, with the backend's answers varied, and the local
// `user` table they mirror the profile into.
#include <gtest/gtest.h>

#include <filesystem>

#include "AccountScreenSupport.h"
#include "account/AccountDeleteViewModel.h"
#include "account/UserTokenViewModel.h"
#include "account/UserViewModel.h"
#include "platform/core/Paths.h"
#include "storage/Database.h"

namespace {

using account_testing::describe;
using account_testing::Status;
using account_testing::Statuses;
using account_testing::userRows;
using Lines = std::vector<std::string>;

struct Report {
    Status status;
    std::string user;
    bool operator==(const Report&) const = default;
};

class UserViewModelTest : public account_testing::AccountScreensTest {
  protected:
    // The reports of one fetch; the first must come before fetchUser returns.
    std::vector<Report> fetch(const std::shared_ptr<UserViewModel>& model) {
        auto got = std::make_shared<std::vector<Report>>();
        const auto before = requestsTo("user.php");
        model->fetchUser([got](Status s, const UserLocalDB& u) { got->push_back({s, describe(u)}); });
        EXPECT_EQ(got->size(), 1u) << "the first report comes at once";
        testing_support::drainUntilQuiet(*queue,
                                         [&] { return got->size() > 1 || requestsTo("user.php") > before; });
        return *got;
    }
    std::string ann() { return std::to_string(idUser) + " ann.lee@example.com Ann Lee 1"; }
    std::string empty = "0    0";
};

TEST_F(UserViewModelTest, EachFetchReplyAgainstTheReportsTheTableAndTheLines) {
    const std::string other = R"({"response": 1, "user_id": 999, "user_email": "x@y.org", "user_name": "X",)"
                              R"( "user_surname": "Y", "user_active": 1})";
    struct Case {
        std::string reply;  // "" the devserver's own answer
        std::vector<Report> reports;
        Lines rows;
        std::string line;
    };
    std::vector<Case> cases = {
        {"drop", {{0, empty}}, {}, ""},
        {R"({"response": 0})", {{0, empty}, {0, empty}}, {}, ""},
        {"", {{0, empty}, {1, ann()}}, {ann()}, "user not found"},
        {"", {{0, empty}, {1, ann()}}, {ann()}, "deleted user"},  // with earlier rows
        {R"({"response": 2})", {{0, empty}}, {ann()}, ""},
        {"malformed", {{0, empty}}, {ann()}, ""},
        // A missing field: the mirror is left as it was, and nothing is read back as the profile.
        {R"({"response": 1, "user_id": 5, "user_email": "a@b.c", "user_name": "A", "user_active": 1})",
         {{0, empty}, {0, empty}},
         {ann()},
         ""},
        // Another user's reply: mirrored, but no row of this user is read back.
        {other, {{0, empty}, {0, empty}}, {"999 x@y.org X Y 1"}, "deleted user"},
    };
    auto model = std::make_shared<UserViewModel>();
    for (const auto& c : cases) {
        if (!c.reply.empty()) answerOnce("/api/1_7/user.php", c.reply);
        testing::internal::CaptureStdout();
        const auto reports = fetch(model);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(reports, c.reports) << c.reply;
        EXPECT_EQ(userRows(), c.rows) << c.reply;
        if (!c.line.empty()) {
            EXPECT_NE(out.find(c.line), std::string::npos) << c.reply << "\n" << out;
        }
    }
    // `userLocalDB` is the last row read for this user.
    EXPECT_EQ(describe(*model->userLocalDB), ann());
}

TEST_F(UserViewModelTest, ADatabaseThatCannotOpenReportsNoProfile) {
    const auto file = platform::core::Paths::documents() / Database().localDbName.get();
    std::filesystem::remove(file);
    std::filesystem::create_directories(file);  // a folder where the file should be
    auto model = std::make_shared<UserViewModel>();
    EXPECT_EQ(fetch(model), (std::vector<Report>{{0, empty}, {0, empty}}));
    EXPECT_EQ(describe(*model->userLocalDB), empty);
}

TEST_F(UserViewModelTest, TheIdsAreTheOnesStoredAtCreation) {
    Store().idUser = 0;
    auto before = std::make_shared<UserViewModel>();
    auto deleter = std::make_shared<AccountDeleteViewModel>();
    UserTokenViewModel token;
    Store().idUser = idUser;  // a later sign-in
    EXPECT_EQ(*before->id_user, 0);
    EXPECT_EQ(*deleter->id_user, 0);
    EXPECT_EQ(*token.id_user, 0);
    EXPECT_TRUE(*before->email_login);
    EXPECT_EQ(*std::make_shared<UserViewModel>()->id_user, idUser);
    EXPECT_EQ(fetch(before), (std::vector<Report>{{0, empty}, {0, empty}})) << "user 0 is nobody";
}

TEST_F(UserViewModelTest, EditDeleteAndTokenReplies) {
    struct Case {
        std::string reply;
        Statuses edit, remove, token;
    };
    const Case cases[] = {
        {R"({"response": 1})", {1}, {1}, {1}},
        {R"({"response": 0})", {0}, {0}, {0}},
        {R"({"response": 2})", {}, {}, {2}},
        {R"({"response": 3})", {}, {}, {}},
        {"{}", {}, {}, {}},
        {"drop", {}, {}, {}},
    };
    auto user = std::make_shared<UserViewModel>();
    auto deleter = std::make_shared<AccountDeleteViewModel>();
    UserTokenViewModel token;
    for (const auto& c : cases) {
        answerOnce("/api/1_7/user_edit.php", c.reply);
        EXPECT_EQ(results<Status>("user_edit.php", [&](auto report) { user->editUser(" Ann ", "", report); }),
                  c.edit)
            << c.reply;
        answerOnce("/api/1_7/account_delete.php", c.reply);
        EXPECT_EQ(
            results<Status>("account_delete.php",
                            [&](auto report) { deleter->deleteAccount(77, "ann.lee@example.com", report); }),
            c.remove)
            << c.reply;
        answerOnce("/api/1_7/token_user_add.php", c.reply);
        EXPECT_EQ(results<Status>("token_user_add.php",
                                  [&](auto report) { token.insertUserToken("a1b2", report); }),
                  c.token)
            << c.reply;
    }
    const std::string log = devserver().requestLog();
    EXPECT_NE(log.find("id_user=77"), std::string::npos) << "the deletion sends the id it is given";
    EXPECT_NE(log.find("name= Ann "), std::string::npos) << "names are sent as typed";
    // The devserver's own answer to an edit saves it.
    EXPECT_EQ(results<Status>("user_edit.php", [&](auto report) { user->editUser("Anna", "Lee", report); }),
              (Statuses{1}));
}

}  // namespace
