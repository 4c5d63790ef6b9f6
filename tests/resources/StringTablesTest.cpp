#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/core/Localization.h"

using platform::core::Localization;

namespace {

// The app's tables and the platform's own.
const char* const kFolders[] = {"resources/strings", "platform/resources/strings"};

std::map<std::string, std::string, std::less<>> readTable(const std::string& folder,
                                                          const std::string& language) {
    auto file = std::filesystem::path(STRATOVANE_SOURCE_DIR) / folder / (language + ".strings");
    std::ifstream in(file, std::ios::binary);
    EXPECT_TRUE(in.good()) << file;
    std::stringstream text;
    text << in.rdbuf();
    return Localization::parseStrings(text.str());
}

// Every `"key" = ` that appears in the file, also on lines the parser would skip.
std::multiset<std::string> keysWritten(const std::string& folder, const std::string& language) {
    auto file = std::filesystem::path(STRATOVANE_SOURCE_DIR) / folder / (language + ".strings");
    std::ifstream in(file, std::ios::binary);
    std::multiset<std::string> keys;
    std::string line;
    while (std::getline(in, line)) {
        auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] != '"') continue;
        auto end = line.find('"', first + 1);
        if (end != std::string::npos) keys.insert(line.substr(first + 1, end - first - 1));
    }
    return keys;
}

}  // namespace

TEST(StringTablesTest, AllFiveTablesCarryTheSameKeys) {
    for (const char* folder : kFolders) {
        SCOPED_TRACE(folder);
        auto english = readTable(folder, "en");
        EXPECT_FALSE(english.empty());
        for (const auto& language : Localization::supportedLanguages()) {
            auto table = readTable(folder, language);
            for (const auto& [key, value] : english)
                EXPECT_TRUE(table.count(key)) << language << " lacks " << key;
            for (const auto& [key, value] : table)
                EXPECT_TRUE(english.count(key)) << "only " << language << " has " << key;
        }
    }
}

TEST(StringTablesTest, EveryLineParsesAndNoKeyIsRepeatedOrEmpty) {
    for (const char* folder : kFolders) {
        SCOPED_TRACE(folder);
        for (const auto& language : Localization::supportedLanguages()) {
            auto table = readTable(folder, language);
            auto written = keysWritten(folder, language);
            for (const auto& key : written) {
                EXPECT_EQ(written.count(key), 1u) << language << " repeats " << key;
                EXPECT_TRUE(table.count(key)) << language << ": the line of " << key << " does not parse";
            }
            for (const auto& [key, value] : table)
                EXPECT_FALSE(value.empty()) << language << ": " << key << " is empty";
        }
    }
}
