#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backend/APIService.h"
#include "backend/ResetPasswordResponse.h"
#include "platform/observe/ObservableObject.h"
#include "platform/observe/Published.h"

// The address typed on the recovery page, and its recovery request. Reads and writes no app state.
class ResetPasswordViewModel : public platform::observe::ObservableObject,
                               public std::enable_shared_from_this<ResetPasswordViewModel> {
  public:
    platform::observe::Published<std::string> email{this, ""};
    // The last reply that decoded, whatever its status.
    platform::observe::Published<ResetPasswordResponse> resetPasswordResponse{this, ResetPasswordResponse{}};
    APIService apiservice;

    // `response` of the last reply, 0 when it has none.
    std::int64_t status() const;

    // Sends `email` as it stands. The completion runs once, on the main queue: with 0 or 1 for the
    // backend's answer, or with no status when the request got no usable answer (no reply, a reply
    // that does not decode, or another status), so the page never stays busy. A reply that comes
    // after the model is gone (held by a shared_ptr) reaches nobody.
    void resetPassword(std::function<void(std::optional<std::int64_t> status)> completion);
};
