#include <gtest/gtest.h>

#include "platform/core/Console.h"
#include "platform/system/Application.h"
#include "platform/view/testing/Scene.h"
#include "settings/AppIconView.h"
#include "state/IconNames.h"
#include "support/TempHome.h"

using platform::view::testing::Scene;

namespace {

struct Picker {
    explicit Picker(std::shared_ptr<IconNames> names)
        : scene(platform::view::View(AppIconView{}).environmentObject(std::move(names)), {393, 600}) {
        scene.runUntilIdle();
    }
    int marked() const { return *scene.state<AppIconView>().selectedIconIndex; }
    void tap(int row) {
        scene.tap(scene.findIdentifier("app_icon_row_" + std::to_string(row)));
        scene.runUntilIdle();
    }
    Scene scene;
};

class RefusingApplication : public platform::system::Application {
  public:
    void registerForRemoteNotifications() override {}
    std::optional<std::string> alternateIconName() const override { return std::nullopt; }
    void setAlternateIconName(std::optional<std::string>,
                              std::function<void(std::optional<std::string>)> completion) override {
        completion("Icons cannot be changed now.");
    }
};

}  // namespace

TEST(AppIconViewTest, MarksTheIconInUseWhateverTheOrderOfTheBundle) {
    testing_support::TempHome home;
    auto application =
        std::make_shared<platform::system::DesktopApplication>(IconNames::declaredAlternateIcons());
    platform::system::Application::install(application);
    auto names = std::make_shared<IconNames>();
    EXPECT_EQ(Picker(names).marked(), 0);

    platform::core::Console::Capture console;
    {
        Picker picker(names);
        picker.tap(2);
        EXPECT_EQ(picker.marked(), 2);
        EXPECT_TRUE(console.contains("Success!"));
        picker.tap(2);  // the marked row asks again and stays marked
        EXPECT_EQ(picker.marked(), 2);
    }
    EXPECT_EQ(application->alternateIconName(), "Premium");
    // A new page marks the icon in use, though `IconNames` still holds the start-up values.
    EXPECT_EQ(Picker(names).marked(), 2);
    EXPECT_EQ(names->currentIndex.get(), 0);
    platform::system::Application::install(nullptr);
}

TEST(AppIconViewTest, ARefusedChangeLeavesTheMark) {
    testing_support::TempHome home;
    platform::system::Application::install(std::make_shared<RefusingApplication>());
    Picker picker(std::make_shared<IconNames>());
    platform::core::Console::Capture console;
    picker.tap(3);
    EXPECT_EQ(picker.marked(), 0);
    EXPECT_TRUE(console.contains("Icons cannot be changed now."));
    platform::system::Application::install(nullptr);
}
