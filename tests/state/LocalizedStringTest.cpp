#include <gtest/gtest.h>

#include "platform/core/Localization.h"
#include "state/LocalizedString.h"

TEST(LocalizedStringTest, TheCommentNeverChangesTheText) {
    platform::core::Localization::shared().setLanguage("en");
    EXPECT_EQ(localizedString("a_misspelt_key", "WeatherView"), "a_misspelt_key");
    EXPECT_EQ(localizedString("a_misspelt_key", "SupportView"), localizedString("a_misspelt_key", "Global"));
}

TEST(LocalizedStringTest, VersionTextHasNoBlanks) {
    EXPECT_EQ(BundleText::shortVersionString(), "1.7.5");
    EXPECT_EQ(BundleText::appVersionText(), "1.7.5(" + BundleText::buildVersionString() + ")");
    EXPECT_EQ(BundleText::appVersionText().find(' '), std::string::npos);
}
