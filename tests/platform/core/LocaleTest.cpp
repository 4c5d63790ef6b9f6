#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "platform/core/Locale.h"
#include "support/AppLanguage.h"

namespace {

using platform::core::Locale;

// Sets environment variables for one test and puts the old values back.
class EnvironmentScope {
  public:
    void set(const char* name, const char* value) {
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvironmentScope() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(LocaleTest, IdentifierOfEnvironmentValue) {
    const std::pair<const char*, const char*> cases[] = {
        {"it_IT.UTF-8", "it_IT"},
        {"de_DE@euro", "de_DE"},
        {"fr_FR.ISO-8859-1@euro", "fr_FR"},
        {"en_GB", "en_GB"},
        {"es", "es"},
        {"C", "en_US_POSIX"},
        {"C.UTF-8", "en_US_POSIX"},
        {"POSIX", "en_US_POSIX"},
        {"", "en_US_POSIX"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(Locale::identifierFromEnvironmentValue(value), expected) << value;
    }
}

TEST(LocaleTest, EnvironmentPrecedence) {
    EnvironmentScope env;
    env.set("LC_ALL", nullptr);
    env.set("LC_TIME", nullptr);
    env.set("LANG", nullptr);
    EXPECT_EQ(Locale::fromEnvironment().identifier(), "en_US_POSIX");
    env.set("LANG", "fr_FR.UTF-8");
    EXPECT_EQ(Locale::fromEnvironment().identifier(), "fr_FR");
    env.set("LC_TIME", "de_DE.UTF-8");
    EXPECT_EQ(Locale::fromEnvironment().identifier(), "de_DE");
    env.set("LC_ALL", "");  // empty counts as unset
    EXPECT_EQ(Locale::fromEnvironment().identifier(), "de_DE");
    env.set("LC_ALL", "it_IT.UTF-8");
    EXPECT_EQ(Locale::fromEnvironment().identifier(), "it_IT");
    env.set("LC_ALL", "C");
    EXPECT_EQ(Locale::fromEnvironment().identifier(), "en_US_POSIX");
}

TEST(LocaleTest, SetCurrentOverridesTheEnvironment) {
    EnvironmentScope env;
    env.set("LC_ALL", "es_ES.UTF-8");
    EXPECT_EQ(Locale::current().identifier(), "es_ES");
    Locale::setCurrent(Locale("it_IT"));
    EXPECT_EQ(Locale::current().identifier(), "it_IT");
    Locale::setCurrent(std::nullopt);
    EXPECT_EQ(Locale::current().identifier(), "es_ES");
}

// The current locale speaks the app's language, however it was chosen, and keeps the machine's
// region when the machine speaks that language too.
TEST(LocaleTest, TheCurrentLocaleSpeaksTheAppsLanguage) {
    for (const char* language : {"en", "it", "es", "fr", "de"}) {
        testing_support::AppLanguage app(language);
        EXPECT_EQ(Locale::current().languageCode(), language) << "under C.UTF-8";
    }
    {
        testing_support::AppLanguage app("de");
        EnvironmentScope env;
        env.set("LC_ALL", "de_CH.UTF-8");
        EXPECT_EQ(Locale::current().identifier(), "de_CH");
        env.set("LC_ALL", "it_IT.UTF-8");
        EXPECT_EQ(Locale::current().identifier(), "de");
    }
    {
        testing_support::AppLanguage app("");  // the desktop's language: LANGUAGE first
        EnvironmentScope env;
        env.set("LANGUAGE", "fr");
        EXPECT_EQ(Locale::current().identifier(), "fr");
        env.set("LANGUAGE", nullptr);
        EXPECT_EQ(Locale::current().identifier(), "en_US_POSIX");
        env.set("LC_ALL", "pt_BR.UTF-8");  // a language the app lacks: English
        EXPECT_EQ(Locale::current().identifier(), "en");
    }
}

TEST(LocaleTest, LanguageAndRegion) {
    EXPECT_EQ(Locale("it_IT").languageCode(), "it");
    EXPECT_EQ(Locale("it_IT").regionCode(), "IT");
    EXPECT_EQ(Locale("en").regionCode(), "");
    EXPECT_EQ(Locale("en_US_POSIX").regionCode(), "US");
    EXPECT_EQ(Locale("zh_Hant_TW").languageCode(), "zh");
    EXPECT_EQ(Locale("zh_Hant_TW").regionCode(), "TW");
    EXPECT_EQ(Locale("zh_Hant").regionCode(), "");
    EXPECT_EQ(Locale("pt-BR").identifier(), "pt_BR");
    EXPECT_EQ(Locale().identifier(), "en_US_POSIX");
    EXPECT_EQ(Locale(""), Locale::posix());
}

}  // namespace
