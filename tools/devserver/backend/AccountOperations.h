#pragma once

#include "tools/devserver/backend/BackendForm.h"
#include "tools/devserver/backend/BackendStore.h"

namespace devserver {

// Sign-in (e-mail and password, provider identity, device code), registration,
// password recovery, profile, push tokens and account deletion.
class AccountOperations {
  public:
    explicit AccountOperations(BackendStore& store) : store_(store) {}

    BackendOperationList operations();

    BackendJson login(const Request& request);
    BackendJson loginApple(const Request& request);
    BackendJson loginLater(const Request& request);
    BackendJson registerUser(const Request& request);
    BackendJson recovery(const Request& request);
    BackendJson user(const Request& request);
    BackendJson userEdit(const Request& request);
    BackendJson accountDelete(const Request& request);
    BackendJson tokenUserAdd(const Request& request);

    // Marks the account of an e-mail address as active or not (sign-in then answers 2).
    // False when no account has that address.
    bool setActive(const std::string& email, bool active);

    // E-mail addresses are compared trimmed and in lower case.
    static std::string normalizeEmail(const std::string& email);

  private:
    BackendStore& store_;
};

}  // namespace devserver
