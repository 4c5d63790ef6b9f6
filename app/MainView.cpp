#include "app/MainView.h"

#include "app/WhatsNewSheet.h"
#include "dashboard/WeatherView.h"
#include "location/LocationView.h"
#include "settings/SettingsView.h"
#include "state/LocalizedString.h"
#include "state/UserSettings.h"
#include "ui/AppColor.h"

using namespace platform::view;

namespace {

View tabLabel(const char* key, const char* symbol) {
    return VStack(alignment::center, 2,
                  {Image::systemName(symbol), Text(localizedString(key, "MainView")).font(Font::caption2())});
}

}  // namespace

View MainView::body(State& state, Context& context) const {
    context.observe(databaseVM);
    auto settings = context.environmentObject<UserSettings>();
    const bool signOutPending = settings && *settings->logOutUnregisteredUser;

    // Two branches, so a change of the signal builds the weather tab anew.
    View weatherTab =
        If(signOutPending, NavigationView(WeatherView{}), View(WhatsNewSheet{NavigationView(WeatherView{})}));

    // Each tab's navigation view is one column of stacked pages, on every device.
    return TabView(
               state.selectedTab.binding(),
               {
                   weatherTab.tabItem(tabLabel("main_tab_1", "sun.max.fill")).tag(0),
                   NavigationView(View(LocationView{state.selectedTab.binding()})
                                      .navigationBarHidden(false)
                                      .navigationTitle(localizedString("location_title", "LocationView"))
                                      .navigationBarTitleDisplayMode(NavigationBarTitleDisplayMode::large))
                       .tabItem(tabLabel("main_tab_2", "magnifyingglass"))
                       .tag(1),
                   // Inline first, then large with the title: the later one holds.
                   NavigationView(View(SettingsView{})
                                      .navigationBarTitleDisplayMode(NavigationBarTitleDisplayMode::inline_)
                                      .navigationBarHidden(false)
                                      .navigationTitle(localizedString("settings_title", "SettingsView"))
                                      .navigationBarTitleDisplayMode(NavigationBarTitleDisplayMode::large))
                       .tabItem(tabLabel("main_tab_4", "gearshape.fill"))
                       .tag(3),
               })
        .accentColor(AppColor::accent())
        .frame({.minWidth = 0, .maxWidth = infinity, .minHeight = 0, .maxHeight = infinity})
        .background(
            Rectangle().fill(Color::adaptive(Color::white(), Color::black())).ignoresSafeArea(Edge::all))
        .ignoresSafeArea(Edge::all);
}
