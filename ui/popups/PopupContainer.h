#pragma once

#include <functional>

#include "platform/view/Views.h"
#include "ui/popups/ZephrinCornerStyle.h"

// The frame of every prompt: the content on a card, at most 400 points wide
// with at least 30 points each side, centred in the screen area. A drag down
// by more than 30 % of the area's height runs `dragDismissAction` (a drag up
// meets growing resistance); a tap on the dimmed backdrop runs
// `backgroundTapAction`. While the keyboard is up the card cannot be dragged;
// a frame that observes the keyboard also lifts the card until the room below
// it is 20 points more than the keyboard's height. The frame never dismisses
// anything by itself.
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
        platform::view::State<bool> keyboardIsShown{this, false};
        platform::view::State<double> keyboardHeight{this, 0};
        // The card's height when it came on screen (keyboard-observing frames only).
        platform::view::State<double> popupHeight{this, 0};
    };

    // The card's width in a screen area `width` points wide.
    static double popupWidth(double width);
    // The vertical offset of the card for a drag translation: down follows the
    // finger, up is damped and never reaches 55 points.
    static double resistedOffset(double translationHeight);
    // How far the card moves for the keyboard (0 or negative: up) in a screen
    // area `height` points high with `bottomInset` below it.
    static double keyboardShift(double height, double popupHeight, double bottomInset, double keyboardHeight);
    // The spring of the keyboard's changes, and of a drag's.
    static platform::view::Animation keyboardSpring() {
        return platform::view::Animation::spring(0.5, 1.0, 0);
    }
    static platform::view::Animation dragSpring() {
        return platform::view::Animation::spring(0.15, 0.85, 0.25);
    }

    platform::view::View body(State& state, platform::view::Context& context) const;
};
