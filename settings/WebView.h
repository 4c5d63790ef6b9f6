#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/system/WebView.h"
#include "platform/view/Views.h"
#include "settings/WebViewCoordinator.h"

// One web page inside a screen, loaded once when the view is made, with its
// navigation reported to the page that owns it through `showLoading` (true
// at a start, false at a finish, a failure or a time-out; see
// `WebViewCoordinator`). A new `url` given later is not applied; nothing
// reloads on a re-render. Without an address the view stays empty.
struct WebView {
    std::optional<std::string> url;
    platform::view::Binding<bool> showLoading;

    struct State : platform::view::ViewState {
        std::shared_ptr<WebViewCoordinator> coordinator;
        std::shared_ptr<platform::system::WebView> web;
        explicit State(const WebView& view);
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    // Connects the engine's events to the coordinator (kept weakly).
    static void connect(platform::system::WebView& web,
                        const std::shared_ptr<WebViewCoordinator>& coordinator);
};
