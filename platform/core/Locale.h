#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::core {

// A locale by its identifier ("en_US", "it_IT", "en_US_POSIX"): the language
// (and region) in which dates are written, e.g. weekday and month names.
//
//     Locale italian("it_IT");
//     italian.languageCode();              // "it"
//     Locale::current().identifier();      // "it_IT" when LANG=it_IT.UTF-8
//
// The environment names a locale: the first of LC_ALL, LC_TIME and LANG that
// is set and not empty, without its ".codeset" and "@modifier" ("it_IT.UTF-8"
// -> "it_IT"). "C", "POSIX" or nothing set gives "en_US_POSIX".
//
// The current locale speaks the app's language (`Localization::language()`,
// from the desktop or from `--lang`): the environment's locale when it is in
// that language (so "de_CH" keeps its region), otherwise the language alone
// ("it" under LANG=C.UTF-8 and `--lang it`). Tests replace it with `setCurrent`.
class Locale {
  public:
    Locale();  // en_US_POSIX
    explicit Locale(std::string identifier);

    const std::string& identifier() const { return identifier_; }
    std::string languageCode() const;  // "it" of "it_IT"
    std::string regionCode() const;    // "IT" of "it_IT"; "" when there is none

    static Locale posix();  // en_US_POSIX: fixed English names, for machine-readable texts
    // The locale set by `setCurrent`, otherwise the one of the app's language (see above).
    static Locale current();
    // Replaces the device locale (tests); `std::nullopt` returns to the environment's.
    static void setCurrent(std::optional<Locale> locale);
    // The locale the environment names (see above).
    static Locale fromEnvironment();
    // The identifier of an environment value: "de_DE.UTF-8@euro" -> "de_DE", "C" -> "en_US_POSIX".
    static std::string identifierFromEnvironmentValue(std::string_view value);

    friend bool operator==(const Locale&, const Locale&) = default;

  private:
    std::string identifier_;
};

}  // namespace platform::core
