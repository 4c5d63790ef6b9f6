#include "ui/popups/PopupBackground.h"

#include "ui/HideKeyboard.h"
#include "ui/popups/KeyboardObserver.h"
#include "ui/popups/Zephrin.h"

namespace view = platform::view;
using platform::core::Notification;

view::View PopupBackground::body(State& state, view::Context& context) const {
    using namespace platform::view;
    auto zephrin = context.environmentObject<Zephrin>();
    View dimmed = Rectangle()
                      .fill(Color::rgb(0, 0, 0, 0.3))
                      .onTapGesture([zephrin, &state] {
                          if (*state.keyboardIsShown) {
                              hideKeyboard();
                              return;
                          }
                          if (zephrin) zephrin->backgroundWasTapped->send(platform::observe::Void{});
                      })
                      .accessibilityIdentifier("zephrin_backdrop");
    return observeKeyboard(
        dimmed, [shown = state.keyboardIsShown.binding()](const Notification&) { shown.set(true); },
        [shown = state.keyboardIsShown.binding()](const Notification&) { shown.set(false); });
}
