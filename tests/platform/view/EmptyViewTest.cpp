#include <gtest/gtest.h>

#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"

using namespace platform::view;

// Modifiers on the empty view (an absent branch, a default view value) lay
// out as an empty space and draw nothing.
TEST(EmptyViewTest, ModifiersOnTheEmptyViewLayOutAsEmptySpace) {
    platform::core::ManualMainQueue::installNew();
    platform::view::testing::Scene scene(
        VStack({View().frame(40, 30), EmptyView().padding(), View().background(Color::red()),
                If(false, View(Text(std::string("never")))).frame({.maxWidth = infinity}),
                Text(std::string("after"))}),
        {200, 400});
    scene.runUntilIdle();
    ASSERT_NE(scene.findText("after"), nullptr);
    EXPECT_EQ(scene.findText("never"), nullptr);
    EXPECT_TRUE(scene.writePNG(::testing::TempDir() + "empty-view.png"));
}
