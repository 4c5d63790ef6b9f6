#include <gtest/gtest.h>

#include "app/LoopingVideo.h"
#include "platform/core/Console.h"
#include "platform/core/NotificationCenter.h"
#include "platform/view/testing/Scene.h"

using platform::core::NotificationCenter;
using platform::view::testing::Scene;
using Actions = std::vector<std::string>;

namespace {

class Visibility : public platform::observe::ObservableObject {
  public:
    platform::observe::Published<bool> shown{this, true};
};

// Shows the onboarding clip while `visibility` says so.
struct Host {
    std::shared_ptr<Visibility> visibility;
    platform::view::View body(platform::view::Context& context) const {
        auto& v = context.observe(visibility);
        return platform::view::If(*v.shown, platform::view::View(IntroVideo{}));
    }
};

}  // namespace

TEST(LoopingVideoTest, PlaysOnAppearingRestartsAtTheEndAndPausesOnLeaving) {
    auto visibility = std::make_shared<Visibility>();
    Scene scene(Host{visibility}, {393, 852});
    scene.runUntilIdle();
    auto player = scene.state<LoopingVideo>().avPlayer;
    ASSERT_NE(player, nullptr);
    EXPECT_NE(player->path().find("intro.mp4"), std::string::npos);
    EXPECT_EQ(player->actions(), Actions{"play"});

    player->finishItem();
    player->finishItem();
    EXPECT_EQ(player->actions(), (Actions{"play", "seek 0", "play", "seek 0", "play"}));

    visibility->shown = false;
    scene.runUntilIdle();
    EXPECT_EQ(player->actions().back(), "pause");
    EXPECT_FALSE(player->isPlaying());
}

TEST(LoopingVideoTest, TheAppLeavingAndReturningIsLoggedAndPlaybackResumesWithoutSeeking) {
    Scene scene(platform::view::View(IntroVideo{}), {393, 852});
    scene.runUntilIdle();
    auto player = scene.state<LoopingVideo>().avPlayer;
    platform::core::Console::Capture console;

    NotificationCenter::defaultCenter().post(NotificationCenter::willResignActive);
    EXPECT_EQ(player->actions(), Actions{"play"});
    NotificationCenter::defaultCenter().post(NotificationCenter::willEnterForeground);
    NotificationCenter::defaultCenter().post(NotificationCenter::willEnterForeground);
    EXPECT_EQ(console.lines(),
              (std::vector<std::string>{"Moving to the background!", "Moving back to the foreground!",
                                        "Moving back to the foreground!"}));
    EXPECT_EQ(player->actions(), (Actions{"play", "play", "play"}));
    // However often it was restarted, one end of the clip gives one restart.
    player->finishItem();
    EXPECT_EQ(player->actions(), (Actions{"play", "play", "play", "seek 0", "play"}));
}

TEST(LoopingVideoTest, ANewViewHasANewPlayerAndTheLoginClip) {
    Scene first(platform::view::View(LoginVideo{}), {393, 852});
    first.runUntilIdle();
    Scene second(platform::view::View(LoginVideo{}), {393, 852});
    second.runUntilIdle();
    EXPECT_NE(first.state<LoopingVideo>().avPlayer, second.state<LoopingVideo>().avPlayer);
    EXPECT_NE(first.state<LoopingVideo>().avPlayer->path().find("login.mp4"), std::string::npos);
}
