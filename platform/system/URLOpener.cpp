#include "platform/system/URLOpener.h"

#include <gio/gio.h>

#include "platform/core/Console.h"

namespace platform::system {

namespace {

std::shared_ptr<URLOpener>& installed() {
    static std::shared_ptr<URLOpener> opener = std::make_shared<URLOpener>();
    return opener;
}

std::string schemeOf(const std::string& url) {
    gchar* scheme = g_uri_parse_scheme(url.c_str());
    std::string out = scheme ? scheme : "";
    g_free(scheme);
    return out;
}

}  // namespace

URLOpener& URLOpener::shared() {
    return *installed();
}

void URLOpener::install(std::shared_ptr<URLOpener> opener) {
    installed() = opener ? std::move(opener) : std::make_shared<URLOpener>();
}

bool URLOpener::canOpenURL(const std::string& url) const {
    const std::string scheme = schemeOf(url);
    if (scheme.empty()) return false;
    GAppInfo* info = g_app_info_get_default_for_uri_scheme(scheme.c_str());
    if (!info) return false;
    g_object_unref(info);
    return true;
}

void URLOpener::open(const std::string& url) {
    if (!canOpenURL(url)) {
        core::Console::print("No application opens " + url);
        return;
    }
    GError* error = nullptr;
    if (!g_app_info_launch_default_for_uri(url.c_str(), nullptr, &error)) {
        core::Console::print("Opening " + url +
                             " failed: " + (error && error->message ? error->message : "?"));
        if (error) g_error_free(error);
    }
}

}  // namespace platform::system
