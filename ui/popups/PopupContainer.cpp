#include "ui/popups/PopupContainer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/NotificationCenter.h"
#include "ui/popups/KeyboardObserver.h"
#include "ui/popups/PopupElementBackdrop.h"
#include "ui/popups/Zephrin.h"

namespace view = platform::view;
using platform::core::Notification;
using platform::core::NotificationCenter;

double PopupContainer::popupWidth(double width) {
    return std::min(maxPopupWidth, width - 2 * minHorizontalPadding);
}

double PopupContainer::resistedOffset(double translationHeight) {
    return translationHeight >= 0 ? translationHeight : 35 * std::atan(translationHeight * 0.01);
}

double PopupContainer::keyboardShift(double height, double popupHeight, double bottomInset,
                                     double keyboardHeight) {
    const double gap = (height - popupHeight) * 0.5 + bottomInset;  // the room below the centred card
    const double needed = keyboardHeight + 20;
    return gap < needed ? -(needed - gap) : 0;
}

view::View PopupContainer::body(State& state, view::Context& context) const {
    using namespace platform::view;
    auto zephrin = context.environmentObject<Zephrin>();
    // The window has no safe-area insets, so nothing lies below the screen area.
    constexpr double bottomInset = 0;

    View reader = GeometryReader([self = *this, &state](const GeometryProxy& proxy) {
        const double height = proxy.size.height;
        View card = ZStack({self.content ? self.content() : EmptyView()})
                        .frame(popupWidth(proxy.size.width))
                        .background(View(PopupElementBackdrop{self.backgroundFill, self.cornerStyle}));
        if (self.isKeyboardObserving) {
            card = card.background(GeometryReader([&state](const GeometryProxy& measured) {
                return Rectangle()
                    .fill(Color::clear())
                    .onAppear(
                        [height = state.popupHeight.binding(), h = measured.size.height] { height.set(h); });
            }));
        }
        const double lift = self.isKeyboardObserving ? keyboardShift(height, *state.popupHeight, bottomInset,
                                                                     *state.keyboardHeight)
                                                     : 0;
        // The drag stays attached (so the card keeps its identity); while it may
        // not act, only the card's own controls take gestures.
        const bool draggable = self.dragEnabled && !*state.keyboardIsShown;
        card =
            card.offset(0, resistedOffset(state.translation->height) + lift)
                .gesture(DragGesture{.minimumDistance = 10}
                             .onChanged([&state](const DragGesture::Value& value) {
                                 withAnimation(dragSpring(), [&] { state.translation = value.translation; });
                             })
                             .onEnded([&state, height,
                                       action = self.dragDismissAction](const DragGesture::Value& value) {
                                 withAnimation(dragSpring(), [&] { state.translation = Size{}; });
                                 if (height > 0 && value.translation.height / height > dragDismissThreshold &&
                                     action)
                                     action();
                             }),
                         draggable ? GestureMask::all : GestureMask::subviews);
        return ZStack({card}).frame(proxy.size.width, proxy.size.height);
    });

    const std::string heightKey(NotificationCenter::keyboardHeightKey);
    View observed = observeKeyboard(
        reader,
        [height = state.keyboardHeight.binding(), shown = state.keyboardIsShown.binding(),
         heightKey](const Notification& note) {
            const auto frame = note.userInfo.find(heightKey);
            if (frame == note.userInfo.end()) return;  // no keyboard frame: nothing changes
            withAnimation(keyboardSpring(), [&] { height.set(frame->second); });
            shown.set(true);
        },
        [height = state.keyboardHeight.binding(),
         shown = state.keyboardIsShown.binding()](const Notification&) {
            withAnimation(keyboardSpring(), [&] { height.set(0); });
            shown.set(false);
        });
    if (!zephrin) return observed;
    return observed.onReceive(zephrin->backgroundWasTapped,
                              [action = backgroundTapAction](const platform::observe::Void&) {
                                  if (action) action();
                              });
}
