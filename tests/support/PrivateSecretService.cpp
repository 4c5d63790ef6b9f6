#include "support/PrivateSecretService.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

#include "support/ChildProcess.h"

namespace testing_support {

PrivateSecretService::PrivateSecretService() {
    std::random_device random;
    folder_ = std::filesystem::temp_directory_path() /
              ("stratovane-secrets-" + std::to_string(random()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(folder_ / "run");
    std::filesystem::create_directories(folder_ / "data");
    std::filesystem::permissions(folder_ / "run", std::filesystem::perms::owner_all);
    if (const char* previous = std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
        hadPreviousAddress_ = true;
        previousAddress_ = previous;
    }
    ready_ = start();
}

PrivateSecretService::~PrivateSecretService() {
    endChildProcess(keyring_, std::chrono::seconds(10));
    endChildProcess(bus_, std::chrono::seconds(10));
    if (hadPreviousAddress_)
        setenv("DBUS_SESSION_BUS_ADDRESS", previousAddress_.c_str(), 1);
    else
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

bool PrivateSecretService::start() {
    int busPipe[2];
    if (pipe2(busPipe, O_CLOEXEC) != 0) return failure_ = "no pipe", false;
    const std::string socket = "unix:path=" + (folder_ / "run" / "bus").string();
    bus_ = spawnChild(
        {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + socket, "--print-address=1"},
        {}, -1, busPipe[1]);
    close(busPipe[1]);
    busAddress_ = readChildLine(busPipe[0]);
    close(busPipe[0]);
    if (bus_ <= 0 || busAddress_.empty()) return failure_ = "dbus-daemon did not start", false;

    const std::vector<std::string> env = {
        "DBUS_SESSION_BUS_ADDRESS=" + busAddress_,          "HOME=" + folder_.string(),
        "XDG_DATA_HOME=" + (folder_ / "data").string(),     "XDG_RUNTIME_DIR=" + (folder_ / "run").string(),
        "XDG_CONFIG_HOME=" + (folder_ / "config").string(), "XDG_CACHE_HOME=" + (folder_ / "cache").string()};
    int passwordPipe[2];
    if (pipe2(passwordPipe, O_CLOEXEC) != 0) return failure_ = "no pipe", false;
    keyring_ = spawnChild({"gnome-keyring-daemon", "--foreground", "--components=secrets", "--unlock"}, env,
                          passwordPipe[0], -1);
    close(passwordPipe[0]);
    const std::string password = "test-keyring-password";
    [[maybe_unused]] auto written = write(passwordPipe[1], password.data(), password.size());
    close(passwordPipe[1]);
    if (keyring_ <= 0) return failure_ = "gnome-keyring-daemon did not start", false;

    setenv("DBUS_SESSION_BUS_ADDRESS", busAddress_.c_str(), 1);
    return waitForService();
}

// Waits until the secrets service owns its name on the private bus.
bool PrivateSecretService::waitForService() {
    GError* error = nullptr;
    GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
        busAddress_.c_str(),
        GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                             G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    if (!connection) {
        failure_ = std::string("no connection to the private bus: ") + (error ? error->message : "");
        g_clear_error(&error);
        return false;
    }
    bool owned = false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!owned && std::chrono::steady_clock::now() < deadline) {
        GVariant* reply = g_dbus_connection_call_sync(
            connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "NameHasOwner", g_variant_new("(s)", "org.freedesktop.secrets"), G_VARIANT_TYPE("(b)"),
            G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
        if (reply) {
            gboolean has = FALSE;
            g_variant_get(reply, "(b)", &has);
            g_variant_unref(reply);
            owned = has;
        }
        if (!owned) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    g_object_unref(connection);
    if (!owned) failure_ = "gnome-keyring did not take org.freedesktop.secrets";
    return owned;
}

}  // namespace testing_support
