#include "settings/SettingsText.h"

#include <utility>

#include "ui/AppColor.h"
#include "ui/FontPointSize.h"

namespace view = platform::view;

view::View SettingsText::label(std::string text, const LayoutSettings& layout) {
    return styled(std::move(text), layout, std::nullopt, view::TextStyle::headline)
        .foregroundColor(AppColor::adaptiveText());
}

view::View SettingsText::styled(std::string text, const LayoutSettings& layout,
                                std::optional<view::TextStyle> systemStyle, view::TextStyle ownStyle) {
    view::View t = view::Text(std::move(text));
    if (!layout.fontSystemTextSize.get())
        return t.font(view::Font::system(fontPointSize(ownStyle, layout.fontSliderValue.get())));
    if (systemStyle) return t.font(view::Font::system(*systemStyle));
    return t;
}

view::View SettingsText::icon(const std::string& asset) {
    return view::View(view::Image(asset).resizable()).frame(32, 32).cornerRadius(8);
}

view::View SettingsText::header(const std::string& text) {
    return view::Text(text).font(view::Font::headline()).bold();
}

view::View SettingsText::section(view::View header, view::View content, view::View footer) {
    return view::Section(std::move(header), std::move(content), std::move(footer))
        .headerProminence(view::Prominence::increased);
}

view::View SettingsText::page(view::View destination, const std::string& title) {
    return destination.navigationBarHidden(false).navigationTitle(title).navigationBarTitleDisplayMode(
        view::NavigationBarTitleDisplayMode::inline_);
}
