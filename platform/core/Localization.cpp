#include "platform/core/Localization.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/core/Bundle.h"
#include "platform/core/Console.h"

namespace platform::core {

namespace {

std::string normalise(std::string_view tag) {
    std::string code;
    for (char c : tag) {
        if (c == '_' || c == '-' || c == '.' || c == '@' || c == ':') break;
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return code;
}

bool isSupported(std::string_view code) {
    const auto& all = Localization::supportedLanguages();
    return std::find(all.begin(), all.end(), code) != all.end();
}

// Reads a quoted text starting at `text[i] == '"'`; advances `i` past the
// closing quote. False when the quote is not closed.
bool readQuoted(std::string_view text, std::size_t& i, std::string& out) {
    ++i;
    while (i < text.size()) {
        char c = text[i++];
        if (c == '"') return true;
        if (c == '\\' && i < text.size()) {
            char e = text[i++];
            switch (e) {
                case 'n':
                    out.push_back('\n');
                    break;
                case 't':
                    out.push_back('\t');
                    break;
                case 'r':
                    out.push_back('\r');
                    break;
                default:
                    out.push_back(e);
                    break;
            }
        } else {
            out.push_back(c);
        }
    }
    return false;
}

void skipSpaceAndComments(std::string_view text, std::size_t& i) {
    while (i < text.size()) {
        if (std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
        } else if (text.substr(i, 2) == "/*") {
            auto end = text.find("*/", i + 2);
            i = end == std::string_view::npos ? text.size() : end + 2;
        } else if (text.substr(i, 2) == "//") {
            auto end = text.find('\n', i);
            i = end == std::string_view::npos ? text.size() : end + 1;
        } else {
            return;
        }
    }
}

}  // namespace

Localization& Localization::shared() {
    static Localization localization;
    return localization;
}

const std::vector<std::string>& Localization::supportedLanguages() {
    static const std::vector<std::string> languages{"en", "it", "es", "fr", "de"};
    return languages;
}

std::string Localization::languageFromEnvironment() {
    if (const char* list = std::getenv("LANGUAGE"); list && *list) {
        std::string_view rest(list);
        while (!rest.empty()) {
            auto colon = rest.find(':');
            auto code = normalise(rest.substr(0, colon));
            if (isSupported(code)) return code;
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        auto code = normalise(value);
        return isSupported(code) ? code : "en";
    }
    return "en";
}

std::string Localization::language() const {
    std::lock_guard lock(mutex_);
    return override_.empty() ? languageFromEnvironment() : override_;
}

void Localization::setLanguage(std::string_view code) {
    std::lock_guard lock(mutex_);
    auto normalised = normalise(code);
    override_ = normalised.empty() ? "" : (isSupported(normalised) ? normalised : "en");
}

std::map<std::string, std::string, std::less<>> Localization::parseStrings(std::string_view text) {
    std::map<std::string, std::string, std::less<>> table;
    std::size_t i = 0;
    while (true) {
        skipSpaceAndComments(text, i);
        if (i >= text.size()) break;
        std::string key, value;
        bool ok = text[i] == '"' && readQuoted(text, i, key);
        if (ok) {
            skipSpaceAndComments(text, i);
            ok = i < text.size() && text[i] == '=';
            if (ok) {
                ++i;
                skipSpaceAndComments(text, i);
                ok = i < text.size() && text[i] == '"' && readQuoted(text, i, value);
            }
        }
        if (ok) {
            skipSpaceAndComments(text, i);
            if (i < text.size() && text[i] == ';') ++i;
            table[key] = value;
        } else {
            // Skip the rest of a bad line.
            auto end = text.find('\n', i);
            i = end == std::string_view::npos ? text.size() : end + 1;
        }
    }
    return table;
}

const Localization::Table& Localization::tableLocked(const Bundle& bundle, Tables& tables) const {
    std::string code = override_.empty() ? languageFromEnvironment() : override_;
    auto it = tables.find(code);
    if (it != tables.end()) return it->second;
    auto& table = tables[code];
    if (auto file = bundle.path(code, "strings", "strings")) {
        std::ifstream in(*file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        table = parseStrings(text.str());
    } else {
        Console::print("missing string table: " + code);
    }
    return table;
}

std::string Localization::string(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const auto& table = tableLocked(Bundle::main(), tables_);
    auto it = table.find(key);
    return it == table.end() ? std::string(key) : it->second;
}

bool Localization::hasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const auto& table = tableLocked(Bundle::main(), tables_);
    return table.find(key) != table.end();
}

std::string Localization::platformString(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const auto& table = tableLocked(Bundle::platform(), platformTables_);
    auto it = table.find(key);
    return it == table.end() ? std::string(key) : it->second;
}

}  // namespace platform::core
