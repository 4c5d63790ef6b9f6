#include "customizations/CustomizationsView.h"

#include <utility>

#include "customizations/InterfaceView.h"
#include "platform/core/MainQueue.h"
#include "settings/DisplayView.h"
#include "settings/SettingsText.h"
#include "state/LocalizedString.h"
#include "units/pages/UnitsView.h"

using namespace platform::view;

namespace {

std::string text(const char* key) {
    return localizedString(key, "CustomizationsView");
}

}  // namespace

View CustomizationsView::body(State& state, Context& context) const {
    auto store = context.environmentObject<Store>();
    auto settings = context.environmentObject<UserSettings>();
    const LayoutSettings& layout = **state.layout;
    auto row = [&](const char* key, platform::view::State<bool>& flag, View page) {
        return View(NavigationLink(flag.binding(), SettingsText::page(std::move(page), text(key)),
                                   HStack(alignment::center, std::nullopt,
                                          {SettingsText::icon(key),
                                           VStack(alignment::leading, std::nullopt,
                                                  {HStack({SettingsText::label(text(key), layout)})}),
                                           Spacer()})))
            .accessibilityIdentifier(key);
    };
    View list =
        List({
                 SettingsText::section(
                     SettingsText::header(text("customizations_layout")),
                     Group({row("customizations_interface", state.isActiveInterface, View(InterfaceView{})),
                            row("customizations_display", state.isActiveDisplay, View(DisplayView{}))})),
                 SettingsText::section(
                     SettingsText::header(text("customizations_components")),
                     Group({row("customizations_unit", state.isActiveUnits, View(UnitsView{}))})),
             })
            .listStyle(ListStyle::insetGrouped)
            .dynamicTypeSize(DynamicTypeSize::xSmall | DynamicTypeSize::xxxLarge)
            .frame({.maxWidth = infinity, .maxHeight = infinity})
            // The list's grouped ground fills the page: the spacer below, which carries the
            // page's actions, is as flexible as the list and would otherwise take half.
            .layoutPriority(1);
    View spacer = Spacer()
                      .onAppear([&state] { state.layout = std::make_shared<LayoutSettings>(); })
                      .onDisappear([&state, settings] {
                          // Covered by one of its own pages, the hub is still where the user
                          // works: the weather tab below would reload and take the hub away.
                          const bool ownPageOnTop =
                              *state.isActiveInterface || *state.isActiveDisplay || *state.isActiveUnits;
                          if (settings && !ownPageOnTop) forwardInterfaceChanges(*settings);
                      })
                      .alert(state.showAlert.binding(), [&state, store] {
                          return alert(*state.activeAlert, [&state, store] {
                              platform::core::mainAsync([store] {
                                  if (!store) return;
                                  store->appleLogin = false;
                                  store->emailLogin = false;
                                  store->laterLogin = false;
                              });
                              state.showAlert = false;
                          });
                      });
    if (settings)
        spacer = spacer.onReceive(
            settings, &UserSettings::moveToInterfaceView,
            [&state, settings](const bool& value) { closeInterfaceOnRequest(state, *settings, value); });
    // The spacer's own length, and the gap above it, lie on the grouped ground too: it reaches the
    // foot of the page.
    return VStack({list, spacer}).background(Color::adaptive(Color(0xF2F2F7), Color::black()));
}

void CustomizationsView::forwardInterfaceChanges(UserSettings& settings) {
    if (!settings.updateDashboardFromInterface.get()) return;
    settings.updateDashboardFromInterface = false;
    settings.updateDashboard = true;
}

void CustomizationsView::closeInterfaceOnRequest(State& state, UserSettings& settings, bool value) {
    if (!value) return;
    state.isActiveInterface = false;
    settings.moveToInterfaceView = false;
}

Alert CustomizationsView::alert(ActiveAlert kind, std::function<void()> action) {
    const bool second = kind == ActiveAlert::loginAlert2;
    return Alert{
        Text(text(second ? "customizations_alert_2_title" : "customizations_alert_1_title")),
        Text(text(second ? "customizations_alert_2_title_descr" : "customizations_alert_1_title_descr")),
        {AlertButton::default_(Text("OK"), std::move(action))}};
}
