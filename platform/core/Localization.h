#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform::core {

class Bundle;

// The app's string tables: resources/strings/<lang>.strings for en, it, es,
// fr and de, one `"key" = "value";` per line, /* comments */ and // comments
// allowed. The device language comes from a setting (`setLanguage`) or from
// the environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG); any language without
// a table reads English. A key missing from the table gives the key itself.
//
// The platform's controls read their own words ("Back", "Cancel", "Done"...)
// the same way from the platform bundle's tables, strings/<lang>.strings in
// platform/resources, in the same language.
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
    // A word of the platform's own controls, from the platform's table.
    std::string platformString(std::string_view key) const;

    // Parses one table's text; bad lines are skipped. Exposed for tests.
    static std::map<std::string, std::string, std::less<>> parseStrings(std::string_view text);
    // The language the environment names, or "en".
    static std::string languageFromEnvironment();

  private:
    using Table = std::map<std::string, std::string, std::less<>>;
    using Tables = std::map<std::string, Table, std::less<>>;  // by language
    const Table& tableLocked(const Bundle& bundle, Tables& tables) const;

    mutable std::mutex mutex_;
    std::string override_;
    mutable Tables tables_;
    mutable Tables platformTables_;
};

}  // namespace platform::core
