#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ManualMainQueue.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "support/DevserverFixture.h"
#include "support/QueueDraining.h"
#include "support/TempHome.h"

namespace account_testing {

// The sign-in keys of the standard user defaults, as "key=value" texts ("key" alone when absent is
// left out), for comparing whole records at once.
inline std::map<std::string, std::string> signInKeys() {
    static const char* const kKeys[] = {
        "appleLogin",  "emailLogin", "laterLogin",    "id_user",    "email_name",  "email_surname",
        "apple_email", "apple_name", "apple_surname", "apple_user", "apple_state", "apple_authorizedScopes"};
    std::map<std::string, std::string> keys;
    auto& d = platform::core::UserDefaults::standard();
    for (const char* key : kKeys) {
        auto value = d.object(key);
        if (!value) continue;
        if (auto list = d.stringArray(key))
            keys[key] = [&] {
                std::string joined;
                for (const auto& s : *list) joined += (joined.empty() ? "" : ",") + s;
                return "[" + joined + "]";
            }();
        else
            keys[key] = d.string(key).value_or("");
    }
    return keys;
}

// A suite against the shared devserver, with a fresh home and a manual main queue in every test.
class DevserverTest : public testing_support::DevserverSuite {
  protected:
    void SetUp() override {
        devserver().reset();
        platform::core::Settings::set("BACKEND_BASE_URL", devserver().baseUrl());
    }

    // Makes the next request to `path` answer `body` (a literal body or one of the fault kinds), or
    // drop its connection when `body` is "drop".
    void answerOnce(const std::string& path, const std::string& body) {
        testing_support::DevserverFault fault;
        fault.path = path;
        fault.count = 1;
        if (body == "drop")
            fault.dropConnection = true;
        else
            fault.body = body;
        ASSERT_TRUE(devserver().setFault(fault));
    }

    // Makes the next request to `path` wait `milliseconds` before it is answered as usual.
    void delayOnce(const std::string& path, int milliseconds) {
        testing_support::DevserverFault slow;
        slow.path = path;
        slow.delayMs = milliseconds;
        slow.count = 1;
        ASSERT_TRUE(devserver().setFault(slow));
    }

    // How many requests the devserver has logged for `path` ("login_later.php").
    std::size_t requestsTo(const std::string& path) const {
        auto log = devserver().requestLog();
        std::size_t count = 0;
        for (auto at = log.find(path); at != std::string::npos; at = log.find(path, at + 1)) ++count;
        return count;
    }

    // Runs `start`, which sends one request to `path` and reports its result through its argument,
    // and drains the main queue until a result came or the devserver has answered, and until the
    // reply has been handled to the end, so that a late or a second report would show.
    template <typename Result>
    std::vector<Result> results(const std::string& path,
                                const std::function<void(std::function<void(Result)>)>& start) {
        auto got = std::make_shared<std::vector<Result>>();
        const auto before = requestsTo(path);
        start([got](Result r) { got->push_back(r); });
        testing_support::drainUntilQuiet(*queue, [&] { return !got->empty() || requestsTo(path) > before; });
        return *got;
    }

    // Made with the fixture, before the members of a derived fixture, which may post to it.
    testing_support::TempHome home;
    std::shared_ptr<platform::core::ManualMainQueue> queue = platform::core::ManualMainQueue::installNew();
};

using Status = std::optional<std::int64_t>;
using Statuses = std::vector<Status>;

}  // namespace account_testing
