#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform::core {

// The app's string tables: resources/strings/<lang>.strings for en, it, es,
// fr and de, one `"key" = "value";` per line, /* comments */ and // comments
// allowed. The device language comes from a setting (`setLanguage`) or from
// the environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG); any language without
// a table reads English. A key missing from the table gives the key itself.
class Localization {
public:
    static Localization& shared();
    static const std::vector<std::string>& supportedLanguages();  // en it es fr de

    // The two-letter code of the language in use.
    std::string language() const;
    // Overrides the device language ("" returns to the environment's).
    void setLanguage(std::string_view code);

    std::string string(std::string_view key) const;
    bool hasKey(std::string_view key) const;

    // Parses one table's text; bad lines are skipped. Exposed for tests.
    static std::map<std::string, std::string, std::less<>> parseStrings(std::string_view text);
    // The language the environment names, or "en".
    static std::string languageFromEnvironment();

private:
    const std::map<std::string, std::string, std::less<>>& tableLocked() const;

    mutable std::mutex mutex_;
    std::string override_;
    mutable std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> tables_;
};

}  // namespace platform::core
