#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backend/APIService.h"
#include "platform/observe/ObservableObject.h"
#include "platform/observe/Published.h"

// The sign-in without an account: sends the device code to login_later and,
// on success, writes the sign-in record of an account-less user.
// Held by shared_ptr (as views hold their models): a request in flight keeps
// the model alive until its reply has been handled.
class LaterLoginViewModel : public platform::observe::ObservableObject,
                            public std::enable_shared_from_this<LaterLoginViewModel> {
public:
    platform::observe::Published<std::string> code{this, ""};
    platform::observe::Published<LaterLoginResponse> laterLoginResponse{this, LaterLoginResponse{}};
    APIService apiservice;

    // The reply's status, 0 when absent.
    std::int64_t responseStatus() const { return laterLoginResponse->response.value_or(0); }

    // Sends `code` as it is now. The completion runs once on the main queue
    // with 0 (refused), 1 (signed in, the sign-in keys stored) or 2 (account
    // not active); without a usable reply it is not called.
    void laterLogin(std::function<void(std::optional<std::int64_t>)> completion);

private:
    void handleLaterLoginResponse(const LaterLoginResponse& reply,
                                  const std::function<void(std::optional<std::int64_t>)>& completion);
};
