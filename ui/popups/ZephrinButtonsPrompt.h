#pragma once

#include <functional>
#include <string>

#include "platform/view/Views.h"
#include "ui/popups/ZephrinCornerStyle.h"
#include "ui/popups/ZephrinPopupKind.h"

// The two-button prompt: a header image, a headline and two buttons on a card,
// in the prompt frame. The buttons stand one above the other (`verticalStack`)
// or side by side as a bar closing the bottom of the card (`bottomBar`). Every
// tap runs the caller's action; the prompt never dismisses itself.
struct ZephrinButtonsPrompt {
    static constexpr ZephrinPopupKind zephrinKind = ZephrinPopupKind::buttonsPrompt;

    enum class ButtonArrangement { verticalStack, bottomBar };

    platform::view::View headerImage{};
    std::string headerText{};
    platform::view::Color headerTextColor{};
    std::string button1Text{};
    platform::view::Color button1TextColor{};
    platform::view::ShapeStyle button1Fill{};
    bool button1Loading = false;
    std::function<void()> button1Action{};
    std::string button2Text{};
    platform::view::Color button2TextColor{};
    platform::view::ShapeStyle button2Fill{};
    bool button2Loading = false;
    std::function<void()> button2Action{};
    ButtonArrangement buttonStyle = ButtonArrangement::verticalStack;
    bool dragEnabled = true;
    std::function<void()> dragDismissAction{};
    platform::view::ShapeStyle backgroundFill{};
    std::function<void()> backgroundTapAction{};
    ZephrinCornerStyle cornerStyle = ZephrinCornerStyle::rounded;

    platform::view::View body() const;

  private:
    platform::view::View buttons() const;
};
