#include "app/AppOptions.h"

AppOptions AppOptions::parse(const std::vector<std::string>& arguments) {
    AppOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        auto value = [&](const char* name) -> std::optional<std::string> {
            if (i + 1 >= arguments.size()) {
                options.error = std::string(name) + " needs a value";
                return std::nullopt;
            }
            return arguments[++i];
        };
        if (a == "--device") {
            if (auto v = value("--device")) options.device = *v;
        } else if (a == "--appearance") {
            if (auto v = value("--appearance")) options.appearance = *v;
        } else if (a == "--lang") {
            if (auto v = value("--lang")) options.language = *v;
        } else if (a == "--headless") {
            options.headless = true;
        } else if (a == "--screenshot") {
            if (auto v = value("--screenshot")) options.screenshot = *v;
        } else if (a == "--screenshots") {
            if (auto v = value("--screenshots")) options.screenshots = *v;
        } else if (a == "--help" || a == "-h") {
            options.error = "help";
        } else if (!a.empty() && a[0] == '-') {
            options.error = "unknown option " + a;
        } else {
            options.urls.push_back(a);
        }
        if (!options.error.empty()) return options;
    }
    if (options.device != "iphone" && options.device != "ipad") options.error = "--device is iphone or ipad";
    if (options.appearance && *options.appearance != "light" && *options.appearance != "dark")
        options.error = "--appearance is light or dark";
    if (options.headless && options.screenshot.empty() && options.screenshots.empty())
        options.error = "--headless needs --screenshot FILE or --screenshots FOLDER";
    return options;
}

const char* AppOptions::usage() {
    return "usage: stratovane [--device iphone|ipad] [--appearance light|dark] [--lang CODE]\n"
           "                  [--headless (--screenshot FILE | --screenshots FOLDER)] [URL]\n";
}
