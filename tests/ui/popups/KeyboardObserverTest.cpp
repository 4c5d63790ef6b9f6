// Keyboard observation: only while the view is shown, one pair per showing.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/ManualMainQueue.h"
#include "platform/core/NotificationCenter.h"
#include "platform/view/testing/Scene.h"
#include "ui/popups/KeyboardObserver.h"

namespace view = platform::view;
using platform::core::Notification;
using platform::core::NotificationCenter;

namespace {

struct Heard {
    int shows = 0;
    int hides = 0;
    double lastHeight = -1;
};

// Shows the observing text while the flag is on.
struct Host {
    std::shared_ptr<Heard> heard;
    struct State : view::ViewState {
        view::State<bool> shown{this, true};
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        auto heard = this->heard;
        return VStack({
            If(*state.shown, observeKeyboard(
                                 Text(std::string("watching")),
                                 [heard](const Notification& n) {
                                     ++heard->shows;
                                     heard->lastHeight =
                                         n.userInfo.at(std::string(NotificationCenter::keyboardHeightKey));
                                 },
                                 [heard](const Notification&) { ++heard->hides; })),
            Button([&state] { state.shown = !*state.shown; }, Text(std::string("toggle"))),
        });
    }
};

void post(std::string_view name) {
    NotificationCenter::defaultCenter().post(name,
                                             {{std::string(NotificationCenter::keyboardHeightKey), 291}});
}

}  // namespace

TEST(KeyboardObserverTest, ObservesWhileShownAndNeverTwice) {
    platform::core::ManualMainQueue::installNew();
    auto heard = std::make_shared<Heard>();
    view::testing::Scene scene(Host{heard}, {300, 300});
    scene.runUntilIdle();

    post(NotificationCenter::keyboardWillShow);
    post(NotificationCenter::keyboardWillHide);
    EXPECT_EQ(heard->shows, 1);
    EXPECT_EQ(heard->hides, 1);
    EXPECT_EQ(heard->lastHeight, 291);

    // Hidden and shown again three times: still one observation of each.
    for (int i = 0; i < 3; ++i) {
        scene.tap(scene.findText("toggle"));
        post(NotificationCenter::keyboardWillShow);  // while hidden: not heard
        scene.tap(scene.findText("toggle"));
    }
    ASSERT_TRUE(scene.findText("watching"));
    EXPECT_EQ(heard->shows, 1);
    post(NotificationCenter::keyboardWillShow);
    post(NotificationCenter::keyboardWillHide);
    EXPECT_EQ(heard->shows, 2);
    EXPECT_EQ(heard->hides, 2);
}
