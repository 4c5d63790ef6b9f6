#include "settings/AppIconView.h"

#include <algorithm>
#include <array>

#include "platform/core/Console.h"
#include "platform/core/MainQueue.h"
#include "platform/system/Application.h"
#include "state/IconNames.h"
#include "state/LocalizedString.h"

using namespace platform::view;

namespace {

struct IconRow {
    std::optional<std::string> iconName;  // none: the primary icon
    const char* preview;
    std::string label;
};

std::array<IconRow, 4> rows() {
    return {{
        {std::nullopt, "ActualIcon", localizedString("global_title", "Global")},
        {"First", "First", localizedString("settings_app_icon_name_original", "SettingsView")},
        {"Premium", "Premium", localizedString("Premium", "AppIconView")},
        {"ProIcon", "ProIcon", localizedString("Pro", "AppIconView")},
    }};
}

}  // namespace

View AppIconView::body(State& state, Context& context) const {
    auto iconSettings = context.environmentObject<IconNames>();
    auto selected = state.selectedIconIndex.binding();
    const auto table = rows();

    auto appear = [iconSettings, selected, table] {
        auto inUse = platform::system::Application::shared().alternateIconName();
        const auto& names =
            iconSettings ? iconSettings->iconNames : std::vector<std::optional<std::string>>{std::nullopt};
        if (std::find(names.begin(), names.end(), inUse) == names.end()) {
            selected.set(0);
            return;
        }
        int position = 0;
        for (int i = 0; i < static_cast<int>(table.size()); ++i)
            if (table[static_cast<std::size_t>(i)].iconName == inUse) position = i;
        selected.set(position);
    };

    std::vector<View> buttons;
    for (int i = 0; i < static_cast<int>(table.size()); ++i) {
        const auto& row = table[static_cast<std::size_t>(i)];
        auto tap = [selected, i, name = row.iconName] {
            platform::system::Application::shared().setAlternateIconName(
                name, [selected, i](std::optional<std::string> error) {
                    if (error) {
                        platform::core::Console::print(*error);
                        return;
                    }
                    selected.set(i);
                    platform::core::Console::print("Success!");
                });
        };
        buttons.push_back(
            Button(
                tap,
                HStack(alignment::center, 8,
                       {
                           Image(row.preview).resizable().cornerRadius(12).frame(50, 50, alignment::leading),
                           Text(row.label).foregroundColor(Color::adaptive(Color::black(), Color::white())),
                           Spacer(),
                           If(*state.selectedIconIndex == i, View(Image::systemName("checkmark")), View()),
                       })
                    .padding(Edge::vertical, 6)
                    .padding(Edge::horizontal, 16))
                .accessibilityIdentifier("app_icon_row_" + std::to_string(i)));
    }
    return VStack(alignment::leading, 0,
                  {VStack(alignment::leading, 0, std::move(buttons))
                       .background(Color::adaptive(Color::white(), Color(0x1C1C1E)))
                       .cornerRadius(10)
                       .padding(),
                   Spacer()})
        .frame({.maxWidth = infinity, .maxHeight = infinity})
        .background(Color::adaptive(Color(0xF2F2F7), Color::black()))
        .onAppear(appear);
}
