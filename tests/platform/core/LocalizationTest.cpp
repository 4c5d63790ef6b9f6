#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/Bundle.h"
#include "platform/core/Localization.h"

using platform::core::Localization;

namespace {

// Sets environment variables for one scope and restores them afterwards.
class ScopedEnv {
  public:
    ScopedEnv(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* old = std::getenv(name);
            saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            unsetenv(name);
        }
        for (const auto& [name, value] : values) setenv(name, value, 1);
    }
    ~ScopedEnv() {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace

TEST(LocalizationTest, DeviceLanguageFromTheEnvironment) {
    struct Case {
        std::initializer_list<std::pair<const char*, const char*>> env;
        const char* expected;
    };
    const Case cases[] = {
        {{}, "en"},
        {{{"LANG", "it_IT.UTF-8"}}, "it"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, "fr"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "es_ES.UTF-8"}}, "es"},
        {{{"LANGUAGE", "pt_BR:de:en"}, {"LANG", "it_IT.UTF-8"}}, "de"},
        {{{"LANG", "pt_BR.UTF-8"}}, "en"},
        {{{"LANG", "C"}}, "en"},
        {{{"LC_ALL", "fr_CA@euro"}}, "fr"},
    };
    for (const auto& c : cases) {
        ScopedEnv env(c.env);
        EXPECT_EQ(Localization::languageFromEnvironment(), c.expected);
    }
}

TEST(LocalizationTest, ParsesStringsFilesWithCommentsAndEscapes) {
    auto table = Localization::parseStrings(
        "/* Title of the settings tab */\n"
        "\"settings_title\" = \"Settings\";\n"
        "// a line comment\n"
        "\"quoted\" = \"Say \\\"hi\\\"\\nthen go\";\n"
        "this line is broken\n"
        "\"accented\"=\"Città\";\n");
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(table["settings_title"], "Settings");
    EXPECT_EQ(table["quoted"], "Say \"hi\"\nthen go");
    EXPECT_EQ(table["accented"], "Città");
}

TEST(LocalizationTest, LooksUpTheTableOfTheChosenLanguageAndGivesTheKeyWhenMissing) {
    auto folder = std::filesystem::temp_directory_path() / ("strings-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "strings");
    std::ofstream(folder / "strings" / "en.strings") << "\"hello\" = \"Hello\";\n";
    std::ofstream(folder / "strings" / "it.strings") << "\"hello\" = \"Ciao\";\n";
    setenv("STRATOVANE_RESOURCES", folder.c_str(), 1);

    Localization localization;
    localization.setLanguage("it");
    EXPECT_EQ(localization.string("hello"), "Ciao");
    EXPECT_EQ(localization.string("not_a_key"), "not_a_key");
    localization.setLanguage("en");
    EXPECT_EQ(localization.string("hello"), "Hello");
    localization.setLanguage("ja");  // no table: English
    EXPECT_EQ(localization.language(), "en");
    EXPECT_EQ(localization.string("hello"), "Hello");

    unsetenv("STRATOVANE_RESOURCES");
    std::filesystem::remove_all(folder);
}
