#include "account/ResetPasswordViewModel.h"

#include "platform/core/MainQueue.h"

using platform::core::mainAsync;

std::int64_t ResetPasswordViewModel::status() const {
    return resetPasswordResponse.get().response.value_or(0);
}

void ResetPasswordViewModel::resetPassword(std::function<void(std::optional<std::int64_t>)> completion) {
    auto unanswered = [completion] {
        if (completion) completion(std::nullopt);
    };
    apiservice.postResetPassword(
        {email.get()},
        [model = weak_from_this(), completion, unanswered](std::optional<ResetPasswordResponse> reply) {
            if (!reply) return unanswered();
            mainAsync([model, completion, unanswered, reply = *reply] {
                auto self = model.lock();
                if (!self) return;
                self->resetPasswordResponse = reply;
                if (reply.response == 0 || reply.response == 1) {
                    if (completion) completion(reply.response);
                } else {
                    unanswered();
                }
            });
        },
        unanswered);
}
