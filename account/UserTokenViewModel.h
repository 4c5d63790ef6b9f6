#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "backend/APIService.h"
#include "platform/observe/ObservableObject.h"
#include "platform/observe/Published.h"

// Uploads the device's push token. The user id is the one the app state holds
// when the model is created (0 before any sign-in); it is not updated later.
class UserTokenViewModel : public platform::observe::ObservableObject {
  public:
    UserTokenViewModel();

    platform::observe::Published<std::int64_t> id_user{this, 0};
    APIService apiservice;

    // Sends token_user_add with "id_user" and "token". The completion runs on
    // the main queue with the reply's status when it is 0, 1 or 2; any other
    // status, a reply that does not decode or a transport failure calls nothing.
    void insertUserToken(const std::string& token,
                         std::function<void(std::optional<std::int64_t>)> completion);
};
