// The account page and password recovery drawn headless, sampled where their colours are fixed: the
// red delete label, the texts that follow the appearance, and the recovery button with its white
// spinner.
#include <gtest/gtest.h>

#include "AccountScreenSupport.h"
#include "SignInScreenSupport.h"
#include "account/AccountView.h"
#include "account/ResetPasswordView.h"
#include "platform/view/Pixels.h"
#include "platform/view/testing/Scene.h"
#include "state/LocalizedString.h"
#include "support/DevserverRequests.h"

namespace {

using platform::view::Rect;
using platform::view::testing::Scene;
namespace view = platform::view;

// How many pixels of `area` pass `test`.
template <typename Test>
int count(const Pixels& pixels, const Rect& area, Test test) {
    int n = 0;
    for (double y = area.minY(); y < area.maxY(); y += 0.5)
        for (double x = area.minX(); x < area.maxX(); x += 0.5) n += test(pixels.at(x, y));
    return n;
}
bool whiteish(Pixels::RGBA p) {
    return p.r > 225 && p.g > 225 && p.b > 225;
}
bool blackish(Pixels::RGBA p) {
    return p.r < 40 && p.g < 40 && p.b < 40;
}
bool redish(Pixels::RGBA p) {
    return p.r > 200 && p.g < 110 && p.b < 110;
}

class AccountScreensRenderTest : public account_testing::AccountScreensTest {
  protected:
    Rect frameOfText(const Scene& scene, const std::string& text) {
        const auto* node = scene.findText(text);
        EXPECT_NE(node, nullptr) << text << "\n" << scene.dump();
        return node ? node->visualFrame() : Rect{};
    }
    account_testing::AppObjects app;
};

TEST_F(AccountScreensRenderTest, TheDeleteLabelIsRedAndTheProfileFollowsTheAppearance) {
    app.store = std::make_shared<Store>();
    for (const auto scheme : {view::ColorScheme::light, view::ColorScheme::dark}) {
        Scene scene(app.around(view::View(view::NavigationView(view::View(AccountView{})))), {393, 852});
        scene.setEnvironment([scheme](view::EnvironmentValues& e) { e.colorScheme = scheme; });
        ASSERT_TRUE(testing_support::drainUntil(*queue, [&] {
            scene.runUntilIdle();
            return scene.findText("Ann Lee") != nullptr;
        }));
        Pixels pixels(scene.graph());
        const bool dark = scheme == view::ColorScheme::dark;
        const Rect name = frameOfText(scene, "Ann Lee");
        const Rect remove = frameOfText(scene, localizedString("account_delete", "AccountView"));
        EXPECT_GT(count(pixels, remove, redish), 20) << (dark ? "dark" : "light");
        EXPECT_GT(count(pixels, name, dark ? whiteish : blackish), 20) << (dark ? "dark" : "light");
        const Rect logOut = frameOfText(scene, localizedString("account_logout", "AccountView"));
        EXPECT_GT(count(pixels, logOut, dark ? whiteish : blackish), 20);
        EXPECT_EQ(count(pixels, logOut, redish), 0);
    }
}

TEST_F(AccountScreensRenderTest, TheRecoveryButtonIsBlueWithAWhiteSpinnerWhileBusy) {
    Scene scene(view::View(view::NavigationView(view::View(ResetPasswordView{}))), {393, 852});
    scene.runUntilIdle();
    const auto* button = scene.findIdentifier("reset_password_reset");
    ASSERT_TRUE(button);
    const Rect frame = button->visualFrame();
    {
        Pixels pixels(scene.graph());
        EXPECT_TRUE(near(pixels.at(frame.minX() + 24, frame.midY()), 23, 156, 207)) << "its own blue";
        EXPECT_GT(count(pixels, frame.insetBy(24, 8), whiteish), 30) << "the white title";
    }
    testing_support::DevserverFault slow;
    slow.path = "/api/1_7/recovery.php";
    slow.delayMs = 500;
    slow.count = 1;
    ASSERT_TRUE(devserver().setFault(slow));
    scene.state<ResetPasswordView>().resetPasswordVM->email = std::string("ann.lee@example.com");
    scene.runUntilIdle();
    scene.tap(scene.findIdentifier("reset_password_reset"));
    const auto* spinner = scene.findIdentifier("reset_password_spinner");
    ASSERT_TRUE(spinner);
    Pixels pixels(scene.graph());
    const Rect around = spinner->visualFrame();
    EXPECT_GT(count(pixels, around, whiteish) + count(pixels, around,
                                                      [](Pixels::RGBA p) {
                                                          return p.r > 180 && p.g > 200 && p.b > 215 &&
                                                                 p.r < 240;  // white over the dimmed blue
                                                      }),
              10);
    EXPECT_LT(
        around.maxX(),
        frameOfText(scene, localizedString("reset_password_reset", "ResetPasswordViewController")).minX())
        << "the spinner sits before the title";
    testing_support::drainAfterRequests(*queue, devserver(), "recovery.php", 1);
}

}  // namespace
