#pragma once

#include <optional>

#include "platform/system/WhatsNew.h"
#include "platform/view/Views.h"

// Wraps a tab's content with the what's-new sheet: when the presenter has an
// entry for the app's version that was not shown yet, the sheet rises over
// the content once, and the version is recorded as shown.
struct WhatsNewSheet {
    platform::view::View content;

    struct State : platform::view::ViewState {
        platform::view::State<std::optional<platform::system::WhatsNew>> shown{this, std::nullopt};
        explicit State(const WhatsNewSheet&) {}
    };

    platform::view::View body(State& state, platform::view::Context& context) const;
};
