#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backend/APIService.h"
#include "backend/UserResponse.h"
#include "platform/observe/ObservableObject.h"
#include "platform/observe/Published.h"
#include "storage/UserLocalDB.h"

// The signed-in user's profile: fetched from the backend, mirrored into the local `user` table and
// read back from it; and the edit of the name and surname. The user id and sign-in flags are the
// ones stored when the model is made (a new `Store` read once); later sign-ins do not change them.
//
// A fetch reports twice: at once, before it returns, with (0, the empty user); then, from the main
// queue once the reply has been handled, with (1, the row read back) or (0, the empty user). A
// reply of 1 is written to the table only when it carries all five user fields (else the table
// stays as it was); a report of 1 always carries the row read back for this model's id, so when
// none can be read (the database fails, a field is missing, the reply is for another user) the
// report is 0 with the empty user. No reply, or another status, brings no second report.
class UserViewModel : public platform::observe::ObservableObject,
                      public std::enable_shared_from_this<UserViewModel> {
  public:
    using FetchCompletion = std::function<void(std::optional<std::int64_t> status, const UserLocalDB& user)>;
    using StatusCompletion = std::function<void(std::optional<std::int64_t> status)>;

    UserViewModel();

    platform::observe::Published<std::string> os{this, "iOS"};
    platform::observe::Published<bool> apple_login;
    platform::observe::Published<bool> email_login;
    platform::observe::Published<std::int64_t> id_user;
    platform::observe::Published<UserLocalDB> userLocalDB;
    APIService apiservice;

    // Every field present: id 0, empty texts, active 0.
    static UserLocalDB emptyUser();

    void fetchUser(FetchCompletion completion);
    // Sends the name and surname as given. The completion runs on the main queue with the backend's
    // 0 or 1; any other status, or no reply, calls nothing. Nothing local changes.
    void editUser(const std::string& name, const std::string& surname, StatusCompletion completion);

  private:
    // Mirrors a reply of 1 into the table and reads this user's row back; none when it cannot.
    std::optional<UserLocalDB> saveUser(const UserResponse& reply);
};
