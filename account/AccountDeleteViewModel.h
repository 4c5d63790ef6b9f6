#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "backend/APIService.h"
#include "platform/observe/ObservableObject.h"
#include "platform/observe/Published.h"

// Asks the backend to delete an account. The sign-in flags and user id are the ones stored when
// the model is made; the request sends the id and e-mail address it is given. The model changes
// nothing on the device: the account page signs out and clears the local profile.
class AccountDeleteViewModel : public platform::observe::ObservableObject {
  public:
    AccountDeleteViewModel();

    platform::observe::Published<bool> apple_login;
    platform::observe::Published<bool> email_login;
    platform::observe::Published<std::int64_t> id_user;
    APIService apiservice;

    // The completion runs on the main queue with the backend's 0 or 1; any other status, or no
    // reply, calls nothing.
    void deleteAccount(std::int64_t id_user, const std::string& email,
                       std::function<void(std::optional<std::int64_t> status)> completion);
};
