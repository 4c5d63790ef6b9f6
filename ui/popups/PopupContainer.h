#pragma once

#include <functional>

#include "platform/view/Views.h"
#include "ui/popups/ZephrinCornerStyle.h"

// The frame of every prompt: the content on a card, at most 400 points wide
// with at least 30 points each side, centred in the screen area. A drag down
// by more than 30 % of the area's height runs `dragDismissAction` (a drag up
// meets growing resistance); a tap on the dimmed backdrop runs
// `backgroundTapAction`. The frame never dismisses anything by itself.
struct PopupContainer {
    platform::view::ShapeStyle backgroundFill{};
    bool dragEnabled = true;
    std::function<void()> dragDismissAction{};
    std::function<void()> backgroundTapAction{};
    bool isKeyboardObserving = false;
    ZephrinCornerStyle cornerStyle = ZephrinCornerStyle::rounded;
    std::function<platform::view::View()> content{};

    static constexpr double maxPopupWidth = 400;
    static constexpr double minHorizontalPadding = 30;
    static constexpr double dragDismissThreshold = 0.3;

    struct State : platform::view::ViewState {
        platform::view::State<platform::view::Size> translation{this, platform::view::Size{}};
    };

    // The card's width in a screen area `width` points wide.
    static double popupWidth(double width);
    // The vertical offset of the card for a drag translation: down follows the
    // finger, up is damped and never reaches 55 points.
    static double resistedOffset(double translationHeight);

    platform::view::View body(State& state, platform::view::Context& context) const;
};
