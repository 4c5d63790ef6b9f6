#include "settings/WidgetView.h"

#include "settings/web/WidgetHelpIpadView.h"
#include "settings/web/WidgetHelpIphoneView.h"
#include "settings/widgets/HomeScreenWidgetCurrentObservationsView.h"
#include "settings/widgets/HomeScreenWidgetForecastView.h"
#include "settings/widgets/LockScreenWidgetCurrentObservationsView.h"
#include "settings/widgets/LockScreenWidgetForecastView.h"
#include "state/LocalizedString.h"

platform::view::View WidgetView::body(State& state, platform::view::Context&) const {
    using namespace platform::view;
    struct Row {
        const char* key;
        View (*destination)();
        bool spacer;
    };
    struct Group_ {
        const char* key;
        Row rows[2];
    };
    static const Group_ groups[] = {
        {"widget_home_screen",
         {{"widget_home_screen_current_observations",
           [] { return View(HomeScreenWidgetCurrentObservationsView{}); }, true},
          {"widget_home_screen_forecast", [] { return View(HomeScreenWidgetForecastView{}); }, true}}},
        {"widget_lock_screen",
         {{"widget_lock_screen_current_observations",
           [] { return View(LockScreenWidgetCurrentObservationsView{}); }, true},
          {"widget_lock_screen_forecast", [] { return View(LockScreenWidgetForecastView{}); }, true}}},
        {"widget_help",
         {{"widget_help_iphone", [] { return View(WidgetHelpIphoneView{}); }, false},
          {"widget_help_ipad", [] { return View(WidgetHelpIpadView{}); }, false}}},
    };
    const LayoutSettings& layout = **state.layout;
    std::vector<View> sections;
    for (const Group_& group : groups) {
        std::vector<View> rows;
        for (const Row& row : group.rows) {
            const std::string title = localizedString(row.key, "WidgetView");
            std::vector<View> label{SettingsText::label(title, layout)};
            if (row.spacer) label.push_back(Spacer());
            rows.push_back(
                VStack(alignment::leading, std::nullopt,
                       {View(NavigationLink(SettingsText::page(row.destination(), title),
                                            HStack(alignment::center, std::nullopt, std::move(label))))
                            .accessibilityIdentifier(row.key)}));
        }
        sections.push_back(SettingsText::section(
            SettingsText::header(localizedString(group.key, "WidgetView")), Group(std::move(rows))));
    }
    return Form(std::move(sections)).onAppear([&state] {
        state.layout = std::make_shared<LayoutSettings>();
    });
}
