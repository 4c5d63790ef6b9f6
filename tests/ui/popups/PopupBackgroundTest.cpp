// The dimmed backdrop: a tap hides the keyboard when it is up, otherwise it
// reaches every prompt frame on screen once.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/ManualMainQueue.h"
#include "platform/view/testing/Scene.h"
#include "ui/popups/PopupBackground.h"
#include "ui/popups/PopupContainer.h"
#include "ui/popups/Zephrin.h"

namespace view = platform::view;
using view::testing::Scene;

namespace {

struct Taps {
    int first = 0;
    int second = 0;
};

view::View promptFrame(std::function<void()> onBackgroundTap, const char* label, view::View extra) {
    using namespace platform::view;
    return PopupContainer{Color::white(),
                          true,
                          [] {},
                          std::move(onBackgroundTap),
                          false,
                          ZephrinCornerStyle::rounded,
                          [label, extra] {
                              return VStack({Text(std::string(label)), extra}).padding();
                          }};
}

class PopupBackgroundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::core::ManualMainQueue::installNew();
        view::dismissKeyboard();
    }
    void TearDown() override { view::dismissKeyboard(); }
};

}  // namespace

TEST_F(PopupBackgroundTest, ATapReachesEveryFrameOnceOrOnlyHidesTheKeyboard) {
    using namespace platform::view;
    auto taps = std::make_shared<Taps>();
    auto text = std::make_shared<std::string>();
    Binding<std::string> binding([text] { return *text; }, [text](std::string v) { *text = std::move(v); });
    Scene scene(ZStack({
                           View(PopupBackground{}),
                           promptFrame([taps] { ++taps->first; }, "First", TextField("name", binding)),
                           promptFrame([taps] { ++taps->second; }, "Second", EmptyView()).offset(0, 200),
                       })
                    .environmentObject(std::make_shared<Zephrin>()),
                {393, 852});
    scene.runUntilIdle();

    scene.tapAt({10, 10});
    EXPECT_EQ(taps->first, 1);
    EXPECT_EQ(taps->second, 1);

    scene.tap(scene.findText(localizedText("name")));  // focus the field: the keyboard shows
    ASSERT_TRUE(TextInput::shared().isKeyboardShown());
    scene.tapAt({10, 10});
    EXPECT_FALSE(TextInput::shared().isKeyboardShown());
    EXPECT_EQ(taps->first, 1);
    EXPECT_EQ(taps->second, 1);

    scene.tapAt({10, 10});
    EXPECT_EQ(taps->first, 2);
    EXPECT_EQ(taps->second, 2);
}
