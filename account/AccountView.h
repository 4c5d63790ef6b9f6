#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "account/AccountDeleteViewModel.h"
#include "account/UserViewModel.h"
#include "platform/view/Views.h"
#include "state/LayoutSettings.h"
#include "state/Store.h"

// The account page of the settings tab: the profile's name and e-mail address as the backend has
// them (reloaded on every appearance), the edit link in the bar, log-out, and deleting the account
// after two confirmations and a result alert. Signing out clears the three sign-in flags from the
// main queue, so the app shows the login screen; a confirmed deletion also removes the local
// profile and the stored user id first. Needs `Store` in its environment.
struct AccountView {
    enum class ActiveDeleteAccountAlert {
        showLogoutAccount,
        showDeleteAccount1,
        showDeleteAccount2,
        showDeleteAccount3,
        showDeleteAccount4
    };

    struct State : platform::view::ViewState {
        platform::view::State<std::shared_ptr<LayoutSettings>> layout{this,
                                                                      std::make_shared<LayoutSettings>()};
        platform::view::State<bool> showDeleteAccount{this, false};
        platform::view::State<ActiveDeleteAccountAlert> activeDeleteAccountAlert{
            this, ActiveDeleteAccountAlert::showDeleteAccount1};
        platform::view::State<bool> userLoaded{this, false};
        platform::view::State<std::int64_t> userState{this, 0};
        platform::view::StateObject<UserViewModel> userViewModel{this};
        platform::view::StateObject<AccountDeleteViewModel> accountDeleteViewModel{this};
        platform::view::State<std::int64_t> id{this, 0};
        platform::view::State<std::string> name{this, ""};
        platform::view::State<std::string> surname{this, ""};
        platform::view::State<std::string> email{this, ""};
        // Taken at every render.
        std::shared_ptr<Store> store;
        platform::view::WeakState<State> self;
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    // The profile sections show while this holds.
    static bool profileShown(const State& state);

    static void onAppearFetch(State& state);
    static void handleUserReply(State& state, std::optional<std::int64_t> status, const UserLocalDB& user);
    static void askLogOut(State& state);
    static void askDeleteAccount(State& state);
    static platform::view::Alert alertFor(State& state);
    static void logOutAction(State& state);
    static void showSecondDeleteAlert(State& state);
    static void requestDeletion(State& state);
    static void handleDeletionReply(State& state, std::optional<std::int64_t> status);
    static void finishDeletion(State& state);
    static void resetDeleteFlow(State& state);
    static void clearSignIn(const std::shared_ptr<Store>& store);
    static void reopenAlert(const platform::view::WeakState<State>& weak);
    // The deleted account's profile leaves the device: the `user` table's rows and the stored id.
    static void forgetDeletedUser(const std::shared_ptr<Store>& store);
};
