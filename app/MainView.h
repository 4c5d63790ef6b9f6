#pragma once

#include "platform/view/Views.h"
#include "storage/DatabaseViewModel.h"

// The signed-in user's home: the weather, places and settings tabs (tags 0, 1
// and 3), each in its own navigation stack. Every construction makes sure the
// local tables exist. The weather tab carries the what's-new sheet while no
// sign-out of an account-less user is pending.
struct MainView {
    std::shared_ptr<DatabaseViewModel> databaseVM = std::make_shared<DatabaseViewModel>();
    // The tag of the tab on show when the view comes (the weather tab; the tour's shot of another
    // tab starts there, building no other).
    int firstTab = 0;

    struct State : platform::view::ViewState {
        platform::view::State<int> selectedTab;
        explicit State(const MainView& view) : selectedTab{this, view.firstTab} {}
    };

    platform::view::View body(State& state, platform::view::Context& context) const;
};
