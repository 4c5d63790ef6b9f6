#pragma once

#include "platform/view/Views.h"
#include "state/LayoutSettings.h"

// The onboarding: four pages swiped sideways over the looping sky clip; the
// last page's button ends the onboarding (and stores the text-size
// preference), after which the root view shows the sign-in screen.
// Needs `Store` in its environment.
struct IntroView {
    struct State : platform::view::ViewState {
        // Replaced on every appearance, so it reads the stored preference afresh.
        platform::view::State<std::shared_ptr<LayoutSettings>> layout{this,
                                                                      std::make_shared<LayoutSettings>()};
        platform::view::State<int> pageIndex{this, 0};
        explicit State(const IntroView&) {}
    };

    platform::view::View body(State& state, platform::view::Context& context) const;
};
