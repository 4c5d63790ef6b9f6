// The extension's bundle as the build assembles it: five string tables with the same keys, a
// text for every key the extension looks up, and a picture for every name it draws.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/core/Localization.h"
#include "widget/MediumCurrentWidgetView.h"
#include "widget/WeatherAPIStruct.h"

namespace {

// The folder comes from a macro set by the build, so the tests read the assembled resources and
// not the sources.
const std::filesystem::path kBundle = STRATOVANE_PLUGIN_DIR "/StratovaneWidgetExtension.resources";

// A file that cannot be opened gives empty text here, not an exception. Empty values are reported
// with their language and key, and the key still joins the set so that the comparison goes on.
std::set<std::string> keysOf(const std::string& language) {
    std::ifstream in(kBundle / "strings" / (language + ".strings"));
    std::stringstream text;
    text << in.rdbuf();
    std::set<std::string> keys;
    for (const auto& [key, value] : platform::core::Localization::parseStrings(text.str())) {
        EXPECT_FALSE(value.empty()) << language << " " << key;
        keys.insert(key);
    }
    return keys;
}

TEST(WidgetBundleResourcesTest, EveryKeyHasATextInEveryLanguage) {
    std::set<std::string> used = {"current_widget",
                                  "current_widget_description",
                                  "forecast_widget",
                                  "forecast_widget_description",
                                  "localization_services_not_active",
                                  "localization_services_not_active_description",
                                  "network_error",
                                  "weather_provider_error",
                                  "condition_code_0000_day"};
    // Only the keys are read, so an empty record is enough.
    for (const auto& row : MediumCurrentWidgetView::detailRows({})) used.insert(row.key);
    // Unknown codes fall back to the picture 1000_day and are skipped, since their one key is
    // already in the list above. Code 113 truly owns that picture and has to be let in by name.
    for (int code = 100; code < 400; ++code)
        for (int day : {0, 1})
            if (WeatherAPIStruct::conditionIconName(code, 1) != "1000_day" || code == 113)
                used.insert(WeatherAPIStruct::conditionKey(code, day));
    // Guards the collection itself: a condition added or lost in the code changes this number even
    // if the tables were changed along with it.
    EXPECT_EQ(used.size(), 112u);
    const std::set<std::string> english = keysOf("en");
    // Equality works both ways: a key that nothing looks up fails just like a missing one.
    EXPECT_EQ(english, used);
    for (const char* language : {"it", "es", "fr", "de"}) EXPECT_EQ(keysOf(language), english) << language;
}

TEST(WidgetBundleResourcesTest, EveryPictureTheFacesNameIsThere) {
    std::set<std::string> pictures;
    // stem() drops the extension, so pictures are matched by name whatever their format.
    for (const auto& entry : std::filesystem::directory_iterator(kBundle / "assets"))
        pictures.insert(entry.path().stem().string());
    std::set<std::string> named = {"feelslike", "humidity", "maxtemp", "mintemp", "pressure",
                                   "rain",      "sunrise",  "sunset",  "wind"};
    // The range runs well past the known codes, so the fallback picture is covered too.
    for (int code = 0; code < 1000; ++code)
        for (int day : {0, 1}) named.insert(WeatherAPIStruct::conditionIconName(code, day));
    // The nine names above and 96 condition pictures make 105.
    EXPECT_EQ(named.size(), 105u);
    EXPECT_EQ(pictures, named);
    for (const char* symbol : {"location.fill", "location.slash.fill", "arrow.up", "arrow.down",
                               "antenna.radiowaves.left.and.right.slash", "exclamationmark.icloud.fill"})
        EXPECT_TRUE(std::filesystem::exists(kBundle / "symbols" / (std::string(symbol) + ".svg"))) << symbol;
}

}  // namespace
