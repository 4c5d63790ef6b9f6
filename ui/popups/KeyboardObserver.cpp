#include "ui/popups/KeyboardObserver.h"

#include <utility>

namespace view = platform::view;
using platform::core::Notification;
using platform::core::NotificationCenter;

view::View KeyboardObserver::body(State& state, view::Context&) const {
    state.handlers->onShow = onShow;
    state.handlers->onHide = onHide;
    return content
        .onAppear([&state] {
            std::weak_ptr<Handlers> handlers = state.handlers;
            auto& center = NotificationCenter::defaultCenter();
            // Replacing the pair ends any earlier one.
            state.observations.clear();
            state.observations.push_back(
                center.addObserver(NotificationCenter::keyboardWillShow, [handlers](const Notification& n) {
                    if (auto h = handlers.lock(); h && h->onShow) h->onShow(n);
                }));
            state.observations.push_back(
                center.addObserver(NotificationCenter::keyboardWillHide, [handlers](const Notification& n) {
                    if (auto h = handlers.lock(); h && h->onHide) h->onHide(n);
                }));
        })
        .onDisappear([&state] { state.observations.clear(); });
}

view::View observeKeyboard(view::View view, KeyboardObserver::Handler onShow,
                           KeyboardObserver::Handler onHide) {
    return KeyboardObserver{std::move(view), std::move(onShow), std::move(onHide)};
}
