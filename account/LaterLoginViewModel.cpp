#include "account/LaterLoginViewModel.h"

#include "platform/core/MainQueue.h"
#include "platform/core/UserDefaults.h"

void LaterLoginViewModel::laterLogin(std::function<void(std::optional<std::int64_t>)> completion) {
    LaterLogin request{code.get()};
    auto self = shared_from_this();
    apiservice.postLaterLogin(request, [self, completion = std::move(completion)](std::optional<LaterLoginResponse> reply) {
        if (!reply) return;
        platform::core::mainAsync([self, reply = *reply, completion] { self->handleLaterLoginResponse(reply, completion); });
    });
}

void LaterLoginViewModel::handleLaterLoginResponse(const LaterLoginResponse& reply,
                                                   const std::function<void(std::optional<std::int64_t>)>& completion) {
    laterLoginResponse = reply;
    if (!reply.response) return;
    switch (*reply.response) {
        case 0:
            if (completion) completion(0);
            return;
        case 1: {
            auto& defaults = platform::core::UserDefaults::standard();
            defaults.set("email_name", std::string());
            defaults.set("email_surname", std::string());
            defaults.set("appleLogin", false);
            defaults.set("emailLogin", false);
            defaults.set("laterLogin", true);
            if (reply.id)
                defaults.set("id_user", *reply.id);
            else
                defaults.removeObject("id_user");
            if (completion) completion(1);
            return;
        }
        case 2:
            if (completion) completion(2);
            return;
        default:
            return;
    }
}
