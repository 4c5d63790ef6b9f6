#include "account/AccountDeleteViewModel.h"

#include "platform/core/MainQueue.h"
#include "state/Store.h"

AccountDeleteViewModel::AccountDeleteViewModel()
    : apple_login(this, false), email_login(this, false), id_user(this, 0) {
    Store store;
    apple_login = store.appleLogin.get();
    email_login = store.emailLogin.get();
    id_user = store.idUser.get();
}

void AccountDeleteViewModel::deleteAccount(std::int64_t id, const std::string& email,
                                           std::function<void(std::optional<std::int64_t>)> completion) {
    apiservice.postAccountDelete({id, email}, [completion](std::optional<AccountDeleteResponse> reply) {
        if (!reply) return;
        platform::core::mainAsync([completion, status = reply->response] {
            if ((status == 0 || status == 1) && completion) completion(status);
        });
    });
}
