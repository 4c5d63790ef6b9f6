#include "tools/devserver/backend/AccountOperations.h"

#include <algorithm>
#include <cctype>

#include "tools/devserver/backend/BackendPasswordHash.h"

namespace devserver {

namespace {

constexpr std::size_t maxTextLength = 512;

bool plausibleEmail(const std::string& email) {
    auto at = email.find('@');
    return !email.empty() && email.size() <= maxTextLength && at != std::string::npos && at > 0 &&
           at + 1 < email.size() && email.find('@', at + 1) == std::string::npos &&
           std::none_of(email.begin(), email.end(), [](unsigned char c) { return std::isspace(c); });
}

BackendJson signInReply(int status, std::int64_t id, const std::string& email, const std::string& name,
                        const std::string& surname) {
    BackendJson reply = backendStatus(status);
    reply["id"] = id;
    reply["email"] = email;
    reply["name"] = name;
    reply["surname"] = surname;
    return reply;
}

}  // namespace

BackendOperationList AccountOperations::operations() {
    return {
        {"login", [this](const Request& r) { return login(r); }},
        {"login_apple", [this](const Request& r) { return loginApple(r); }},
        {"login_later", [this](const Request& r) { return loginLater(r); }},
        {"register", [this](const Request& r) { return registerUser(r); }},
        {"recovery", [this](const Request& r) { return recovery(r); }},
        {"user", [this](const Request& r) { return user(r); }},
        {"user_edit", [this](const Request& r) { return userEdit(r); }},
        {"account_delete", [this](const Request& r) { return accountDelete(r); }},
        {"token_user_add", [this](const Request& r) { return tokenUserAdd(r); }},
    };
}

std::string AccountOperations::normalizeEmail(const std::string& email) {
    auto begin =
        std::find_if_not(email.begin(), email.end(), [](unsigned char c) { return std::isspace(c); });
    auto end = std::find_if_not(email.rbegin(), email.rend(), [](unsigned char c) {
                   return std::isspace(c);
               }).base();
    std::string result = begin < end ? std::string(begin, end) : std::string();
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// login: email, password. 1 signed in, 0 refused, 2 account not active.
BackendJson AccountOperations::login(const Request& request) {
    BackendForm form(request);
    auto email = form.text("email");
    auto password = form.text("password");
    if (!email || !password || password->empty()) return backendStatus(0);
    auto st = store_.db().prepare(
        "SELECT id, email, name, surname, password_hash, active FROM users "
        "WHERE email = ? AND kind = 'email' ORDER BY id LIMIT 1");
    st.bind(1, normalizeEmail(*email));
    if (!st.step()) return backendStatus(0);
    if (!BackendPasswordHash::verify(*password, st.text(4))) return backendStatus(0);
    if (st.integer(5) != 1) return backendStatus(2);
    return signInReply(1, st.integer(0), st.text(1), st.text(2), st.text(3));
}

// login_apple: apple_user, email, name, surname. 1 a new account, 2 an account that
// existed already; the provider sends e-mail and name only on the first sign-in, so
// empty values never replace stored ones.
BackendJson AccountOperations::loginApple(const Request& request) {
    BackendForm form(request);
    auto appleUser = form.text("apple_user");
    auto email = form.text("email");
    auto name = form.text("name");
    auto surname = form.text("surname");
    if (!appleUser || !email || !name || !surname || appleUser->empty() || appleUser->size() > maxTextLength)
        return backendStatus(0);
    SqliteTransaction tx(store_.db());
    auto existing =
        store_.db().queryInteger("SELECT id FROM users WHERE apple_user = ? AND kind = 'apple'", *appleUser);
    int status = 2;
    std::int64_t id = 0;
    if (existing) {
        id = *existing;
        if (!email->empty())
            store_.db().run("UPDATE users SET email = ? WHERE id = ? AND email = ''", normalizeEmail(*email),
                            id);
        if (!name->empty())
            store_.db().run("UPDATE users SET name = ? WHERE id = ? AND name = ''", *name, id);
        if (!surname->empty())
            store_.db().run("UPDATE users SET surname = ? WHERE id = ? AND surname = ''", *surname, id);
    } else {
        id = store_.createUser("apple", normalizeEmail(*email), *name, *surname, "", *appleUser, "");
        status = 1;
    }
    auto st = store_.db().prepare("SELECT email, name, surname, active FROM users WHERE id = ?");
    st.bind(1, id);
    if (!st.step()) return backendStatus(0);
    if (st.integer(3) != 1) return backendStatus(0);
    BackendJson reply = signInReply(status, id, st.text(0), st.text(1), st.text(2));
    tx.commit();
    return reply;
}

// login_later: code (the device code). 1 signed in (a new account-less user the first
// time), 0 refused, 2 account not active.
BackendJson AccountOperations::loginLater(const Request& request) {
    auto code = BackendForm(request).text("code");
    if (!code || code->empty() || code->size() > maxTextLength) return backendStatus(0);
    SqliteTransaction tx(store_.db());
    auto st = store_.db().prepare("SELECT id, active FROM users WHERE device_code = ? AND kind = 'later'");
    st.bind(1, *code);
    BackendJson reply = backendStatus(1);
    if (st.step()) {
        if (st.integer(1) != 1) return backendStatus(2);
        reply["id"] = st.integer(0);
    } else {
        reply["id"] = store_.createUser("later", "", "", "", "", "", *code);
    }
    tx.commit();
    return reply;
}

// register: name, surname, email, password. 1 registered, 0 not registered, 2 e-mail
// already registered.
BackendJson AccountOperations::registerUser(const Request& request) {
    BackendForm form(request);
    auto name = form.text("name");
    auto surname = form.text("surname");
    auto email = form.text("email");
    auto password = form.text("password");
    if (!name || !surname || !email || !password) return backendStatus(0);
    std::string address = normalizeEmail(*email);
    if (!plausibleEmail(address) || password->empty() || password->size() > maxTextLength ||
        name->size() > maxTextLength || surname->size() > maxTextLength)
        return backendStatus(0);
    SqliteTransaction tx(store_.db());
    if (store_.db().queryInteger("SELECT 1 FROM users WHERE email = ? AND kind = 'email'", address))
        return backendStatus(2);
    std::string hash = BackendPasswordHash::create(*password);
    if (hash.empty()) return backendStatus(0);
    store_.createUser("email", address, *name, *surname, hash, "", "");
    tx.commit();
    return backendStatus(1);
}

// recovery: email. 1 an e-mail account has this address, 0 none has.
BackendJson AccountOperations::recovery(const Request& request) {
    auto email = BackendForm(request).text("email");
    if (!email) return backendStatus(0);
    bool known =
        store_.db()
            .queryInteger("SELECT 1 FROM users WHERE email = ? AND kind = 'email'", normalizeEmail(*email))
            .has_value();
    return backendStatus(known ? 1 : 0);
}

// user: os, id_user. 1 with the profile, 0 no such user.
BackendJson AccountOperations::user(const Request& request) {
    BackendForm form(request);
    auto idUser = form.integer("id_user");
    if (!form.text("os") || !idUser) return backendStatus(0);
    auto st = store_.db().prepare("SELECT id, email, name, surname, active FROM users WHERE id = ?");
    st.bind(1, *idUser);
    if (!st.step()) return backendStatus(0);
    BackendJson reply = backendStatus(1);
    reply["user_id"] = st.integer(0);
    reply["user_email"] = st.text(1);
    reply["user_name"] = st.text(2);
    reply["user_surname"] = st.text(3);
    reply["user_active"] = st.integer(4);
    return reply;
}

// user_edit: id_user, name, surname. 1 saved, 0 not saved.
BackendJson AccountOperations::userEdit(const Request& request) {
    BackendForm form(request);
    auto idUser = form.integer("id_user");
    auto name = form.text("name");
    auto surname = form.text("surname");
    if (!idUser || !name || !surname || name->size() > maxTextLength || surname->size() > maxTextLength)
        return backendStatus(0);
    store_.db().run("UPDATE users SET name = ?, surname = ?, last_update = ? WHERE id = ?", *name, *surname,
                    BackendStore::now(), *idUser);
    return backendStatus(store_.db().changes() == 1 ? 1 : 0);
}

// account_delete: id_user, email (must be the account's address). 1 deleted, 0 not.
BackendJson AccountOperations::accountDelete(const Request& request) {
    BackendForm form(request);
    auto idUser = form.integer("id_user");
    auto email = form.text("email");
    if (!idUser || !email) return backendStatus(0);
    auto st = store_.db().prepare("SELECT email FROM users WHERE id = ?");
    st.bind(1, *idUser);
    if (!st.step() || st.text(0) != normalizeEmail(*email)) return backendStatus(0);
    SqliteTransaction tx(store_.db());
    store_.deleteUser(*idUser);
    tx.commit();
    return backendStatus(1);
}

// token_user_add: id_user, token (lower-case hex). 1 stored (also when it was stored
// before), 0 unknown user or not a token.
BackendJson AccountOperations::tokenUserAdd(const Request& request) {
    BackendForm form(request);
    auto idUser = form.integer("id_user");
    auto token = form.text("token");
    if (!idUser || !token || token->empty() || token->size() > maxTextLength ||
        !std::all_of(token->begin(), token->end(), [](unsigned char c) { return std::isxdigit(c); }))
        return backendStatus(0);
    if (!store_.userExists(*idUser)) return backendStatus(0);
    store_.db().run("INSERT OR REPLACE INTO tokens (id_user, token, last_update) VALUES (?, ?, ?)", *idUser,
                    *token, BackendStore::now());
    return backendStatus(1);
}

bool AccountOperations::setActive(const std::string& email, bool active) {
    store_.db().run("UPDATE users SET active = ? WHERE email = ?", active ? 1 : 0, normalizeEmail(email));
    return store_.db().changes() > 0;
}

}  // namespace devserver
