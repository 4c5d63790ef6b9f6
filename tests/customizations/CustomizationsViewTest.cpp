// The hub: the refresh signal it forwards when it goes off screen, and the saved-places editor it
// closes on request, with everything above it.
#include <cairo.h>
#include <gtest/gtest.h>

#include "CustomizationsTestSupport.h"
#include "customizations/CustomizationsView.h"
#include "customizations/InterfaceComponentView.h"
#include "customizations/InterfaceView.h"
#include "platform/core/UserDefaults.h"
#include "platform/host/HeadlessHost.h"
#include "settings/DisplayView.h"
#include "state/LocalizedString.h"
#include "ui/FontPointSize.h"

namespace {

using customizations_testing::CustomizationsTest;
namespace view = platform::view;

class CustomizationsViewTest : public CustomizationsTest {
  protected:
    void SetUp() override {
        CustomizationsTest::SetUp();
        dashboardRaised = userSettings->updateDashboard.publisher().sink([this](const bool& v) {
            if (v) ++raises;
        });
    }
    CustomizationsView::State& hub() { return scene->state<CustomizationsView>(); }
    void tapRow(const char* key) { scene->tap(scene->findText(localizedString(key, "CustomizationsView"))); }

    int raises = 0;
    platform::observe::AnyCancellable dashboardRaised;
};

TEST_F(CustomizationsViewTest, LeavingForwardsTheEditorsSignalOnce) {
    mount(view::View(CustomizationsView{}));
    ASSERT_TRUE(scene->find<CustomizationsView>());
    for (const char* key : {"customizations_layout", "customizations_components", "customizations_interface",
                            "customizations_display", "customizations_unit"})
        EXPECT_TRUE(scene->findText(localizedString(key, "CustomizationsView"))) << key;

    // Going into an editor is going off screen too, but nothing was changed yet.
    tapRow("customizations_interface");
    ASSERT_TRUE(scene->find<InterfaceView>());
    EXPECT_EQ(raises, 0);
    userSettings->updateDashboardFromInterface = true;  // the editors changed things, twice
    userSettings->updateDashboardFromInterface = true;
    ASSERT_TRUE(scene->goBack());
    EXPECT_EQ(raises, 0) << "on the hub again: no refresh yet";

    ASSERT_TRUE(scene->goBack());  // the user leaves the hub
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(raises, 1);
    EXPECT_FALSE(*userSettings->updateDashboardFromInterface);
    EXPECT_TRUE(*userSettings->updateDashboard);

    userSettings->updateDashboard = false;
    scene->state<customizations_testing::Opener>().open = true;
    scene->runUntilIdle();
    ASSERT_TRUE(scene->goBack());
    EXPECT_EQ(raises, 1) << "a second leave without a new change raises nothing";
}

TEST_F(CustomizationsViewTest, ClosingTheEditorPopsEveryPageAboveTheHubInOneStep) {
    std::int64_t oslo = addPlace("Oslo", "59.91", "10.75");
    placeCards(oslo, "1,3");
    mount(view::View(CustomizationsView{}));
    tapRow("customizations_interface");
    ASSERT_TRUE(settle([&] { return scene->findIdentifier("interface_place"); }));
    scene->tap(scene->findIdentifier("interface_place"));
    ASSERT_TRUE(scene->find<InterfaceComponentView>());

    userSettings->moveToInterfaceView = true;
    scene->runUntilIdle();
    EXPECT_TRUE(scene->find<CustomizationsView>()) << scene->dump();
    EXPECT_FALSE(scene->find<InterfaceView>());
    EXPECT_FALSE(scene->find<InterfaceComponentView>());
    EXPECT_FALSE(*hub().isActiveInterface);
    EXPECT_FALSE(*userSettings->moveToInterfaceView);
}

TEST_F(CustomizationsViewTest, TheCloseRequestLeavesTheTextSizePageOpen) {
    mount(view::View(CustomizationsView{}));
    tapRow("customizations_display");
    ASSERT_TRUE(scene->find<DisplayView>());
    userSettings->moveToInterfaceView = true;
    scene->runUntilIdle();
    EXPECT_TRUE(scene->find<DisplayView>());
    EXPECT_FALSE(*userSettings->moveToInterfaceView);
    ASSERT_TRUE(scene->goBack());
    ASSERT_TRUE(scene->find<CustomizationsView>());
    EXPECT_FALSE(*hub().isActiveInterface);
    EXPECT_FALSE(*hub().isActiveDisplay);
}

TEST_F(CustomizationsViewTest, RowsFollowTheTextSizeChosenOnTheTextSizePage) {
    auto& defaults = platform::core::UserDefaults::standard();
    defaults.set("fontSystemTextSize", false);
    defaults.set("fontSliderValue", 3.0);
    mount(view::View(CustomizationsView{}));
    auto sizeOf = [&](const char* key) {
        const auto* text = scene->findText(localizedString(key, "CustomizationsView"));
        return text ? view::textLayoutOf(*text)->fontSize : 0.0;
    };
    EXPECT_DOUBLE_EQ(sizeOf("customizations_unit"), 17);
    const double header = sizeOf("customizations_layout");
    tapRow("customizations_display");
    defaults.set("fontSliderValue", 6.0);  // as the text-size page stores it
    ASSERT_TRUE(scene->goBack());
    EXPECT_DOUBLE_EQ(sizeOf("customizations_unit"), fontPointSize(view::TextStyle::headline, 6));
    EXPECT_DOUBLE_EQ(sizeOf("customizations_layout"), header) << "headers keep the headline style";
}

TEST_F(CustomizationsViewTest, TheGroupedGroundFillsThePageInBothAppearancesOnBothDevices) {
    struct Case {
        view::ColorScheme scheme;
        view::Size page;
        std::uint32_t ground;
    };
    for (const Case& c : {Case{view::ColorScheme::light, {393, 852}, 0xF2F2F7u},
                          Case{view::ColorScheme::dark, {393, 852}, 0x000000u},
                          Case{view::ColorScheme::light, {820, 1180}, 0xF2F2F7u},
                          Case{view::ColorScheme::dark, {820, 1180}, 0x000000u}}) {
        SCOPED_TRACE(std::string(c.scheme == view::ColorScheme::light ? "light" : "dark") + " at " +
                     std::to_string(int(c.page.width)));
        scene = std::make_unique<view::testing::Scene>(
            view::View(customizations_testing::Opener{view::View(CustomizationsView{})})
                .environmentObject(userSettings)
                .environmentObject(store),
            c.page);
        scene->setEnvironment([&c](view::EnvironmentValues& e) { e.colorScheme = c.scheme; });
        scene->runUntilIdle();
        scene->state<customizations_testing::Opener>().open = true;
        scene->runUntilIdle();
        cairo_surface_t* image = platform::host::HeadlessHost::renderImage(scene->graph(), 1);
        cairo_surface_flush(image);
        const unsigned char* data = cairo_image_surface_get_data(image);
        const int stride = cairo_image_surface_get_stride(image);
        // The grouped page colour down to the foot of the page, not the window's own ground.
        const int height = int(c.page.height), middle = int(c.page.width / 2);
        for (int y : {height / 2, height - 40, height - 10, height - 1}) {
            const auto pixel = *reinterpret_cast<const std::uint32_t*>(data + y * stride + middle * 4);
            EXPECT_EQ(pixel & 0xFFFFFF, c.ground) << "at y " << y;
        }
        cairo_surface_destroy(image);
    }
}

}  // namespace
