/*
 * Starts another program with a widget's link, trying the desktop's handler first and the app
 * program second. A handler that is missing or does not start leads on to the second way.
 */
#include "platform/widgetkit/host/URLHandOver.h"

#include <gio/gio.h>

#include <filesystem>

#include "platform/core/Console.h"
#include "platform/core/Settings.h"

namespace platform::widgetkit::host {

bool handOverURL(const std::string& url, bool useDesktopHandler) {
    if (useDesktopHandler) {
        if (char* scheme = g_uri_parse_scheme(url.c_str())) {
            GAppInfo* handler = g_app_info_get_default_for_uri_scheme(scheme);
            g_free(scheme);
            if (handler) {
                // A list of one link on the stack, so there is nothing to free.
                GList uris{const_cast<char*>(url.c_str()), nullptr, nullptr};
                GError* error = nullptr;
                const bool launched = g_app_info_launch_uris(handler, &uris, nullptr, &error);
                g_object_unref(handler);
                if (launched) return true;
                core::consoleLog("widgets: the link's handler did not start: ", error ? error->message : "");
                g_clear_error(&error);
            }
        }
    }
    std::string program = core::Settings::value("APP_PROGRAM");
    if (program.empty()) {
        std::error_code ec;
        auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
        program = (self.parent_path() / "stratovane").string();
        // With no program beside this one, the bare name is left for G_SPAWN_SEARCH_PATH to find
        // on the PATH.
        if (!std::filesystem::exists(program, ec)) program = "stratovane";
    }
    // No shell is involved: the link arrives as one argument, whatever characters it holds.
    const char* argv[] = {program.c_str(), url.c_str(), nullptr};
    GError* error = nullptr;
    if (!g_spawn_async(nullptr, const_cast<char**>(argv), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr,
                       nullptr, &error)) {
        core::consoleLog("widgets: cannot start ", program, ": ", error ? error->message : "");
        g_clear_error(&error);
        return false;
    }
    return true;
}

}  // namespace platform::widgetkit::host
