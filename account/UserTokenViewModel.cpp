#include "account/UserTokenViewModel.h"

#include "state/Store.h"

UserTokenViewModel::UserTokenViewModel() {
    id_user = Store().idUser.get();
}

void UserTokenViewModel::insertUserToken(const std::string& token,
                                         std::function<void(std::optional<std::int64_t>)> completion) {
    apiservice.postUserTokenInsert(
        InsertUserToken{id_user.get(), token},
        [completion = std::move(completion)](std::optional<InsertUserTokenRespose> reply) {
            if (!reply || !reply->response) return;
            auto status = *reply->response;
            if (status == 0 || status == 1 || status == 2) {
                if (completion) completion(status);
            }
        });
}
