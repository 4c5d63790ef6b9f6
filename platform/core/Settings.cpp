#include "platform/core/Settings.h"

#include <simdjson.h>

#include <cstdlib>
#include <mutex>

#include "BuildSettings.h"
#include "platform/core/Console.h"

namespace platform::core {

namespace {

std::mutex gMutex;
bool gLoaded = false;
std::map<std::string, std::string, std::less<>> gValues;
std::string gFile;  // set by useFile

std::string shortName(std::string_view name) {
    constexpr std::string_view prefix = "STRATOVANE_";
    if (name.substr(0, prefix.size()) == prefix) name.remove_prefix(prefix.size());
    return std::string(name);
}

void loadLocked() {
    gValues.clear();
    for (const auto& [name, value] : build::kSettings) gValues[std::string(name)] = std::string(value);
    gLoaded = true;

    const char* file = gFile.empty() ? std::getenv("STRATOVANE_SETTINGS") : gFile.c_str();
    if (!file || !*file) return;
    simdjson::dom::parser parser;
    simdjson::padded_string text;
    if (simdjson::padded_string::load(file).get(text) != simdjson::SUCCESS) {
        Console::print(std::string("settings: cannot read ") + file);
        return;
    }
    simdjson::dom::object object;
    if (parser.parse(text).get_object().get(object) != simdjson::SUCCESS) {
        Console::print(std::string("settings: not a JSON object: ") + file);
        return;
    }
    for (auto [key, value] : object) {
        std::string_view text;
        if (value.get_string().get(text) != simdjson::SUCCESS) {
            Console::print("settings: value of " + std::string(key) + " is not a text");
            continue;
        }
        gValues[shortName(key)] = std::string(text);
    }
}

}  // namespace

std::string Settings::value(std::string_view name) {
    std::lock_guard lock(gMutex);
    if (!gLoaded) loadLocked();
    auto it = gValues.find(shortName(name));
    return it == gValues.end() ? std::string() : it->second;
}

void Settings::reload() {
    std::lock_guard lock(gMutex);
    loadLocked();
}

void Settings::set(std::string_view name, std::string value) {
    std::lock_guard lock(gMutex);
    if (!gLoaded) loadLocked();
    gValues[shortName(name)] = std::move(value);
}

void Settings::useFile(std::string file) {
    std::lock_guard lock(gMutex);
    gFile = std::move(file);
    loadLocked();
}

}  // namespace platform::core
