#pragma once

#include <memory>

#include "platform/view/Views.h"
#include "state/LayoutSettings.h"
#include "state/Store.h"
#include "state/UserSettings.h"

// The customisation hub, pushed from the weather tab (whose link gives it its bar and title): the
// layout section leads to the saved-places editor and the text-size page, the components section
// to the unit settings page. It also does two jobs for the editors below it: each time the user
// leaves it (back to the weather tab, or to another tab) it turns their
// `updateDashboardFromInterface` into one `updateDashboard` for the weather tab, and when the
// saved-places editor raises `moveToInterfaceView` it pops that editor with every page above it
// and clears the flag. Needs `Store` and `UserSettings` in its environment. Going off screen under
// one of its own pages is not leaving it: the weather tab's reload would take away the link the
// hub was pushed from, and with it the hub and the page just opened.
struct CustomizationsView {
    // The hub's sign-in alert; nothing on the page raises it.
    enum class ActiveAlert { loginAlert, loginAlert2 };

    struct State : platform::view::ViewState {
        platform::view::State<std::shared_ptr<LayoutSettings>> layout{this,
                                                                      std::make_shared<LayoutSettings>()};
        platform::view::State<bool> isActiveInterface{this, false};
        platform::view::State<bool> isActiveDisplay{this, false};
        platform::view::State<bool> isActiveUnits{this, false};
        platform::view::State<bool> showAlert{this, false};
        platform::view::State<ActiveAlert> activeAlert{this, ActiveAlert::loginAlert};
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    // Leaving the hub: one dashboard refresh for whatever the editors changed.
    static void forwardInterfaceChanges(UserSettings& settings);
    // The saved-places editor asked to be closed.
    static void closeInterfaceOnRequest(State& state, UserSettings& settings, bool value);
    static platform::view::Alert alert(ActiveAlert kind, std::function<void()> action);
};
