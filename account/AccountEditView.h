#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "account/UserViewModel.h"
#include "platform/view/Views.h"
#include "state/LayoutSettings.h"

// The account edit page, pushed from the account page with its current values: the name and the
// surname, each in a field (the name field takes the focus on appear), and Save in the bar, which
// sends both as typed. The backend's 1 closes the page; its 0 shows an alert whose button closes
// the page too. Anything else, or no answer, leaves the page as it is. Writes no app state.
struct AccountEditView {
    enum class ActiveEditAccountAlert { showEditAccount };

    std::shared_ptr<UserViewModel> userViewModel = std::make_shared<UserViewModel>();
    std::int64_t id = 0;
    std::string name, surname, email;

    struct State : platform::view::ViewState {
        platform::view::State<std::shared_ptr<LayoutSettings>> layout{this,
                                                                      std::make_shared<LayoutSettings>()};
        platform::view::State<bool> showEditAccount{this, false};
        platform::view::State<ActiveEditAccountAlert> activeEditAccountAlert{
            this, ActiveEditAccountAlert::showEditAccount};
        platform::view::StateObject<UserViewModel> userViewModel;
        platform::view::State<std::int64_t> id;
        platform::view::State<std::string> name;
        platform::view::State<std::string> surname;
        platform::view::State<std::string> email;
        platform::view::State<bool> isFocused{this, false};
        // Taken at every render: how the page closes itself.
        platform::view::DismissAction dismiss;
        explicit State(const AccountEditView& page)
            : userViewModel(this, page.userViewModel),
              id(this, page.id),
              name(this, page.name),
              surname(this, page.surname),
              email(this, page.email) {}
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    static void save(State& state, const platform::view::WeakState<State>& weak);
    static void handleEditReply(State& state, std::optional<std::int64_t> response);
};
