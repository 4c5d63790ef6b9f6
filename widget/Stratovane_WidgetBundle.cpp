/*
 * Describes the extension's two widgets to the host. Each body pairs a timeline provider and the
 * configuration intent with a function that wraps a timeline entry in its entry view, then adds
 * the gallery texts and the families offered.
 */
#include "widget/Stratovane_WidgetBundle.h"

#include <memory>

#include "intentdefinition/ConfigurationIntent.h"
#include "widget/CurrentWidgetProvider.h"
#include "widget/ForecastWidgetProvider.h"
#include "widget/WidgetEntryViews.h"
#include "widget/WidgetText.h"

using platform::widgetkit::IntentConfiguration;
using platform::widgetkit::WidgetFamily;

platform::widgetkit::WidgetDescription CurrentWidget::body() const {
    auto provider = std::make_shared<CurrentWidgetProvider>(CurrentWidgetProvider{LocationManager::make()});
    // The families offered here go with the choice in CurrentWidgetEntryView::body: small and
    // medium get the home-screen face, and whatever else is added to the list gets the lock-screen
    // one.
    return IntentConfiguration<ConfigurationIntent>(
               kind, provider, [](const CurrentEntry& entry) { return CurrentWidgetEntryView{entry}; })
        .contentMarginsDisabled()
        .configurationDisplayName(localize("current_widget", "Current Widget"))
        .description(localize("current_widget_description", "Current Widget"))
        .supportedFamilies(
            {WidgetFamily::systemSmall, WidgetFamily::systemMedium, WidgetFamily::accessoryCircular});
}

platform::widgetkit::WidgetDescription ForecastWidget::body() const {
    auto provider = std::make_shared<ForecastWidgetProvider>(ForecastWidgetProvider{LocationManager::make()});
    // Medium is left out here, and ForecastWidgetEntryView::body would draw it with the
    // lock-screen face, since it tests for small alone.
    return IntentConfiguration<ConfigurationIntent>(
               kind, provider, [](const ForecastEntry& entry) { return ForecastWidgetEntryView{entry}; })
        .contentMarginsDisabled()
        .configurationDisplayName(localize("forecast_widget", "Forecast Widget"))
        .description(localize("forecast_widget_description", "Forecast Widget"))
        .supportedFamilies({WidgetFamily::systemSmall, WidgetFamily::accessoryCircular});
}

std::vector<platform::widgetkit::WidgetDescription> Stratovane_WidgetBundle::body() const {
    return {CurrentWidget().body(), ForecastWidget().body()};
}
