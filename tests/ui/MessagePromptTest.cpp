// The sample message prompt: shown when registered, closed by its button, a
// drag or the backdrop.

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/ManualMainQueue.h"
#include "platform/view/testing/Scene.h"
#include "ui/MessagePrompt.h"
#include "ui/SnapshotPath.h"
#include "ui/ZephrinOverlayProbe.h"
#include "ui/popups/ZephrinPacket.h"
#include "ui/popups/ZephrinPopupsModifier.h"

namespace view = platform::view;
using view::testing::Scene;

TEST(MessagePromptTest, ItsButtonDragAndBackdropEachClose) {
    enum class Way { button, drag, backdrop };
    for (const Way way : {Way::button, Way::drag, Way::backdrop}) {
        platform::core::ManualMainQueue::installNew();
        auto controller = std::make_shared<std::shared_ptr<Zephrin>>();
        const ZephrinPacket packet([] { return ZephrinBuilder::buildBlock(MessagePrompt{}); });
        Scene scene(zephrinPopups(ZephrinOverlayProbe{controller}, packet), {393, 852});
        scene.runUntilIdle();
        ASSERT_EQ((*controller)->promptNames(),
                  std::vector<ZephrinPopupType>{zephrinPopupType<MessagePrompt>()});
        (*controller)->showPrompt<MessagePrompt>();
        scene.runUntilIdle();
        scene.runAnimations();
        ASSERT_TRUE(scene.findText("Hey There!")) << scene.dump();
        EXPECT_TRUE(scene.findText("Thanks for using zephrin. This is a simple message prompt."));
        if (way == Way::button) {
            EXPECT_TRUE(scene.writePNG(snapshotPath("message-prompt.png")));
        }
        switch (way) {
            case Way::button:
                scene.tap(scene.findText("Let's Go"));
                break;
            case Way::drag:
                scene.drag(scene.findText("Hey There!"), {0, 400});
                break;
            case Way::backdrop:
                scene.tapAt({10, 10});
                break;
        }
        EXPECT_FALSE((*controller)->currentPrompt());
        scene.runAnimations();
        EXPECT_FALSE(scene.findText("Hey There!"));
    }
}
