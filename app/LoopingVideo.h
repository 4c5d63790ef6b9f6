#pragma once

#include <memory>
#include <string>

#include "platform/system/VideoPlayer.h"
#include "platform/view/Views.h"

// A clip of the app's resources played over and over while the view is on
// screen: it starts on appearing, restarts from zero at its end, pauses (keeping
// its place) on disappearing, and resumes when the app returns to the
// foreground. Each new view has a new player, which starts at the beginning.
// `IntroVideo` plays "intro", `LoginVideo` plays "login".
struct LoopingVideo {
    std::string resource;  // "intro" or "login", of type "mp4"

    struct State : platform::view::ViewState {
        // Made at the first render: a live player in a window, a recording one elsewhere.
        std::shared_ptr<platform::system::VideoPlayer> avPlayer;
        explicit State(const LoopingVideo&) {}
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    // Plays, and restarts from zero each time the clip ends.
    static void startLoopingPlayback(const std::shared_ptr<platform::system::VideoPlayer>& player);
};

// The onboarding's background clip.
struct IntroVideo {
    platform::view::View body() const { return LoopingVideo{"intro"}; }
};

// The sign-in screen's clip (no screen places it).
struct LoginVideo {
    platform::view::View body() const { return LoopingVideo{"login"}; }
};
