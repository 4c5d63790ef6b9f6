#include <gtest/gtest.h>

#include "customizations/ComponentNameRow.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/UserDefaults.h"
#include "platform/view/testing/Scene.h"
#include "support/TempHome.h"
#include "ui/AppColor.h"
#include "ui/FontPointSize.h"

namespace view = platform::view;

TEST(ComponentNameRowTest, TheLanguageIsTheExactCode) {
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        {"en", "Wind"}, {"it", "Vento"},   {"es", "Viento"}, {"fr", "Vent"}, {"de", "Windstärke"},
        {"EN", "Wind"}, {"en-GB", "Wind"}, {"pt", "Wind"},   {"C", "Wind"},  {std::nullopt, "Wind"},
    };
    for (const auto& [locale, shown] : cases)
        EXPECT_EQ(ComponentNameRow::name(locale, "Wind", "Vento", "Viento", "Vent", "Windstärke"), shown)
            << locale.value_or("none");
    // The chosen column is shown even when empty: no fall-back to English then.
    EXPECT_EQ(ComponentNameRow::name("it", "Wind", "", "Viento", "Vent", "Wind"), "");
}

TEST(ComponentNameRowTest, TheAppsStepOrTheSystemSize) {
    testing_support::TempHome home;
    platform::core::ManualMainQueue::installNew();
    auto& defaults = platform::core::UserDefaults::standard();
    defaults.set("fontSystemTextSize", false);
    defaults.set("fontSliderValue", 3.0);
    auto sizeShown = [] {
        LayoutSettings layout;
        view::testing::Scene scene(
            view::View(ComponentNameRow("Wind", "Vento", "Viento", "Vent", "Wind", "it", layout)), {390, 60});
        scene.runUntilIdle();
        const auto* text = scene.findText("Vento");
        EXPECT_TRUE(text);
        // The text starts at the leading edge; the spacer takes the rest of the row.
        if (text) {
            EXPECT_DOUBLE_EQ(scene.frameOf(text).minX(), 0);
        }
        return text ? view::textLayoutOf(*text)->fontSize : 0.0;
    };
    EXPECT_DOUBLE_EQ(sizeShown(), 17);
    EXPECT_DOUBLE_EQ(sizeShown(), fontPointSize(view::TextStyle::headline, 3));
    defaults.set("fontSliderValue", 6.0);
    EXPECT_DOUBLE_EQ(sizeShown(), fontPointSize(view::TextStyle::headline, 6));
    defaults.set("fontSystemTextSize", true);  // the list's body size, whatever the step
    EXPECT_DOUBLE_EQ(sizeShown(), view::Font::pointSize(view::TextStyle::body, view::DynamicTypeSize::large));
}
