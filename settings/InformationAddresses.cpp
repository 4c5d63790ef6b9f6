#include "settings/InformationAddresses.h"

#include <set>

#include "platform/core/Console.h"
#include "platform/core/Settings.h"
#include "platform/net/URL.h"

namespace {

using platform::core::Settings;

std::optional<std::string> productPage(std::string_view path) {
    const std::string base = Settings::value("BACKEND_BASE_URL");
    auto url = platform::net::URL::parse(base);
    if (!url || url->host().empty()) return InformationAddresses::checked("BACKEND_BASE_URL", "");
    std::string origin = url->scheme() + "://" + url->host();
    if (url->port()) origin += ":" + std::to_string(*url->port());
    return InformationAddresses::checked("BACKEND_BASE_URL", origin + "/" + std::string(path));
}

std::optional<std::string> under(std::string_view setting, std::string_view path) {
    return InformationAddresses::checked(setting, Settings::value(setting) + std::string(path));
}

}  // namespace

std::optional<std::string> InformationAddresses::checked(std::string_view setting,
                                                         const std::string& address) {
    if (platform::net::URL::parse(address)) return address;
    static std::set<std::string> reported;  // the main thread's only
    if (reported.insert(std::string(setting) + "\n" + Settings::value(setting)).second)
        platform::core::Console::print("The setting " + std::string(setting) + " gives no absolute URL: \"" +
                                       Settings::value(setting) + "\"");
    return std::nullopt;
}

std::optional<std::string> InformationAddresses::updates() {
    return productPage("updates");
}
std::optional<std::string> InformationAddresses::roadmap() {
    return productPage("roadmap");
}
std::optional<std::string> InformationAddresses::weatherstack() {
    return under("WEATHERSTACK_SITE_URL", "");
}
std::optional<std::string> InformationAddresses::openweathermap() {
    return under("OPENWEATHERMAP_SITE_URL", "");
}
std::optional<std::string> InformationAddresses::weatherapi() {
    return under("WEATHERAPI_SITE_URL", "");
}
std::optional<std::string> InformationAddresses::widgetHelpIphone() {
    return under("WIDGET_HELP_URL", "en-us/HT207122");
}
std::optional<std::string> InformationAddresses::widgetHelpIpad() {
    return under("WIDGET_HELP_URL", "en-us/HT211328");
}

std::optional<std::string> InformationAddresses::privacyPolicy() {
    return under("LEGAL_PAGES_URL", "privacy-policy/" + Settings::value("LEGAL_DOCUMENT_NUMBER"));
}

std::optional<std::string> InformationAddresses::termsAndConditions() {
    return under("LEGAL_PAGES_URL", "terms-and-conditions/" + Settings::value("LEGAL_DOCUMENT_NUMBER"));
}

std::optional<std::string> InformationAddresses::rate() {
    return checked("APP_STORE_HOST", "itms-apps:" + Settings::value("APP_STORE_HOST") +
                                         "/us/app/apple-store/id" + Settings::value("APP_STORE_ID") +
                                         "?mt=8&action=write-review");
}

std::optional<std::string> InformationAddresses::social(std::string_view setting, std::string_view tail) {
    return under(setting, tail);
}
