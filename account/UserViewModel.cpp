#include "account/UserViewModel.h"

#include <utility>

#include "platform/core/Console.h"
#include "platform/core/MainQueue.h"
#include "platform/sql/Sql.h"
#include "state/Store.h"
#include "storage/LocalDatabase.h"
#include "storage/LocalTables.h"

namespace sql = platform::sql;
using platform::core::consoleLog;
using platform::core::mainAsync;

UserViewModel::UserViewModel()
    : apple_login(this, false), email_login(this, false), id_user(this, 0), userLocalDB(this, emptyUser()) {
    Store store;
    apple_login = store.appleLogin.get();
    email_login = store.emailLogin.get();
    id_user = store.idUser.get();
}

UserLocalDB UserViewModel::emptyUser() {
    return UserLocalDB{0, "", "", "", 0};
}

void UserViewModel::fetchUser(FetchCompletion completion) {
    // A request keeps the model alive until its reply has been handled.
    std::shared_ptr<UserViewModel> self = weak_from_this().lock();
    if (!self) self = std::shared_ptr<UserViewModel>(std::shared_ptr<void>(), this);  // owned elsewhere
    apiservice.postUser({os.get(), id_user.get()}, [self, completion](std::optional<UserResponse> reply) {
        if (!reply) return;
        mainAsync([self, completion, reply = std::move(*reply)] {
            if (reply.response == 0) {
                if (completion) completion(0, emptyUser());
            } else if (reply.response == 1) {
                auto user = self->saveUser(reply);
                if (completion) completion(user ? 1 : 0, user.value_or(emptyUser()));
            }
        });
    });
    if (completion) completion(0, emptyUser());
}

std::optional<UserLocalDB> UserViewModel::saveUser(const UserResponse& reply) {
    namespace t = tables::user;
    // A reply without one of the five fields cannot be a row: the mirror stays as it was.
    if (!reply.user_id || !reply.user_email || !reply.user_name || !reply.user_surname ||
        !reply.user_active) {
        consoleLog("user reply incomplete");
        return std::nullopt;
    }
    auto db = LocalDatabase::open();
    if (!db) {
        consoleLog(db.error().description());
        return std::nullopt;
    }
    auto written = db->transaction([&](sql::Transaction&) -> sql::Result<void> {
        auto deleted = db->run(t::table.deleteRows());
        if (!deleted)
            consoleLog("delete failed: ", deleted.error().description());
        else
            consoleLog(*deleted > 0 ? "deleted user" : "user not found");
        auto inserted = db->run(t::table.insert(
            {t::id.set(*reply.user_id), t::email.set(*reply.user_email), t::name.set(*reply.user_name),
             t::surname.set(*reply.user_surname), t::active.set(*reply.user_active)}));
        if (!inserted) consoleLog("insertion failed: ", inserted.error().description());
        return {};
    });
    if (!written) consoleLog(written.error().description());
    auto rows = db->run(t::table.select().where(t::id == id_user.get()));
    if (!rows) {
        consoleLog(rows.error().description());
        return std::nullopt;
    }
    std::optional<UserLocalDB> read;
    for (const sql::Row& row : *rows) {
        auto id = row.get(t::id);
        auto email = row.get(t::email);
        auto name = row.get(t::name);
        auto surname = row.get(t::surname);
        auto active = row.get(t::active);
        if (!id || !email || !name || !surname || !active) continue;
        read = UserLocalDB{*id, *email, *name, *surname, *active};
        userLocalDB = *read;
    }
    return read;
}

void UserViewModel::editUser(const std::string& name, const std::string& surname,
                             StatusCompletion completion) {
    apiservice.postUserEdit({id_user.get(), name, surname},
                            [completion](std::optional<UserEditResponse> reply) {
                                if (!reply) return;
                                mainAsync([completion, status = reply->response] {
                                    if ((status == 0 || status == 1) && completion) completion(status);
                                });
                            });
}
