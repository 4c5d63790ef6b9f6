#pragma once

#include <cstdint>
#include <regex>
#include <string>

#include "platform/core/UserDefaults.h"
#include "support/DevserverFixture.h"

namespace testing_support {

// Signs a device in at the devserver without an account, and keeps it in the standard defaults
// as the app finds it on a later launch: its device id, the sign-in without an account, the
// onboarding seen and the new user's id. The user's id, or 0 (with the devserver's reply in
// `reply`) when the devserver gave none.
inline std::int64_t signInWithoutAccount(const DevserverFixture& devserver, std::string* reply = nullptr) {
    const auto answer = devserver.post("api/1_7/login_later.php", "code=window-test-device");
    if (reply) *reply = answer.body;
    std::smatch match;
    if (!std::regex_search(answer.body, match, std::regex("\"id\"\\s*:\\s*([0-9]+)"))) return 0;
    const std::int64_t id = std::stoll(match[1]);
    auto& defaults = platform::core::UserDefaults::standard();
    defaults.set("uuId", std::string("0f8fad5b-d9cb-469f-a165-70867728950e"));
    defaults.set("laterLogin", true);
    defaults.set("hasLaunchedOnce", true);
    defaults.set("id_user", id);
    return id;
}

}  // namespace testing_support
