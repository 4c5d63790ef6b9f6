#include "settings/SettingsView.h"

#include "account/AccountView.h"
#include "platform/core/MainQueue.h"
#include "settings/AboutView.h"
#include "settings/AppIconView.h"
#include "settings/InformationAddresses.h"
#include "settings/SourceView.h"
#include "settings/SupportView.h"
#include "settings/WidgetView.h"
#include "settings/web/RoadmapView.h"
#include "settings/web/UpdatesView.h"
#include "state/LocalizedString.h"
#include "state/Store.h"
#include "units/pages/UnitsView.h"

using namespace platform::view;

SettingsView::State::State(const SettingsView&) : rate_url(InformationAddresses::rate()) {}

View SettingsView::body(State& state, Context& context) const {
    auto store = context.environmentObject<Store>();
    const LayoutSettings& layout = **state.layout;
    auto link = [&](const char* icon, const std::string& text, View destination, const char* id) {
        return View(NavigationLink(
                        SettingsText::page(std::move(destination), text),
                        HStack(alignment::center, std::nullopt,
                               {SettingsText::icon(icon), SettingsText::label(text, layout), Spacer()})))
            .accessibilityIdentifier(id);
    };
    auto button = [&](const char* icon, const std::string& text, std::function<void()> action,
                      const char* id) {
        return HStack(
            alignment::center, std::nullopt,
            {SettingsText::icon(icon),
             View(Button(std::move(action), SettingsText::label(text, layout))).accessibilityIdentifier(id),
             Spacer()});
    };

    View first = store && store->laterLogin.get()
                     ? button(
                           "Settings_account", localizedString("settings_log_in_register", "SettingsView"),
                           [store] {
                               platform::core::mainAsync([store] {
                                   store->appleLogin = false;
                                   store->emailLogin = false;
                                   store->laterLogin = false;
                               });
                           },
                           "settings_log_in_register")
                     : link("Settings_account", localizedString("settings_account", "SettingsView"),
                            View(AccountView{}), "settings_account");
    auto environment = context.node().environmentPtr();
    auto rate = state.rate_url;
    return Form({
                    Section(Group({first})),
                    Section(Group({
                        link("Settings_source", localizedString("settings_source", "SettingsView"),
                             View(SourceView{}), "settings_source"),
                        link("Settings_widget", localizedString("settings_widget", "SettingsView"),
                             View(WidgetView{}), "settings_widget"),
                        link("Settings_app_icon", localizedString("settings_app_icon", "SettingsView"),
                             View(AppIconView{}), "settings_app_icon"),
                        link("Settings_units", localizedString("customizations_unit", "CustomizationsView"),
                             View(UnitsView{}), "settings_units"),
                    })),
                    Section(Group({
                        link("Settings_support", localizedString("support_title", "SupportView"),
                             View(SupportView{}), "settings_support"),
                        link("Settings_updates", localizedString("updates_title", "UpdatesView"),
                             View(UpdatesView{}), "settings_updates"),
                        link("Settings_roadmap", localizedString("roadmap_title", "RoadmapView"),
                             View(RoadmapView{}), "settings_roadmap"),
                    })),
                    Section(Group({
                        link("Settings_about", localizedString("settings_about", "SettingsView"),
                             View(AboutView{}), "settings_about"),
                        button(
                            "Settings_rate", localizedString("settings_rate", "SettingsView"),
                            [environment, rate] {
                                if (rate) platform::view::openURL(*environment, *rate);
                            },
                            "settings_rate"),
                    })),
                })
        .dynamicTypeSize(DynamicTypeSize::xSmall | DynamicTypeSize::xxxLarge)
        .onAppear([&state] { state.layout = std::make_shared<LayoutSettings>(); });
}
