#pragma once

#include <memory>
#include <string>

#include "platform/view/Views.h"
#include "state/LayoutSettings.h"

// The look the settings pages share. A text follows the text-size preference:
// with the platform's size it keeps the font it is given (`systemFont`, or the
// row's own when none), else it takes the system font at the size of
// `ownStyle` at the app's step. Icons are stretched into 32 x 32 points with a
// corner radius of 8; section headers are headline bold whatever the size.
struct SettingsText {
    static platform::view::View label(std::string text, const LayoutSettings& layout);
    static platform::view::View styled(std::string text, const LayoutSettings& layout,
                                       std::optional<platform::view::TextStyle> systemStyle,
                                       platform::view::TextStyle ownStyle);
    static platform::view::View icon(const std::string& asset);
    static platform::view::View header(const std::string& text);
    // A section whose header stands out more than a plain list's (larger, in the text colour).
    static platform::view::View section(platform::view::View header, platform::view::View content,
                                        platform::view::View footer = platform::view::View());
    // A pushed page: the bar shown, `title` inline.
    static platform::view::View page(platform::view::View destination, const std::string& title);
};

// The text-size preference a page reads when it comes on screen: a new
// `LayoutSettings` each time, kept as view state (not observed).
using LayoutSlot = platform::view::State<std::shared_ptr<LayoutSettings>>;
