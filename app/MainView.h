#pragma once

#include "platform/view/Views.h"
#include "storage/DatabaseViewModel.h"

// The signed-in user's home: the weather, places and settings tabs (tags 0, 1
// and 3), each in its own navigation stack. Every construction makes sure the
// local tables exist. The weather tab carries the what's-new sheet while no
// sign-out of an account-less user is pending.
struct MainView {
    std::shared_ptr<DatabaseViewModel> databaseVM = std::make_shared<DatabaseViewModel>();

    struct State : platform::view::ViewState {
        platform::view::State<int> selectedTab{this, 0};
        explicit State(const MainView&) {}
    };

    platform::view::View body(State& state, platform::view::Context& context) const;
};
