#pragma once

#include "platform/view/Views.h"

// The onboarding's background: the "intro" clip, played over and over while
// the view is on screen. Until a clip can play, the view shows the clip's sky.
struct IntroVideo {
    platform::view::View body() const;
};
