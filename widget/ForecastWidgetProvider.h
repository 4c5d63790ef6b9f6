#pragma once

#include <functional>
#include <memory>

#include "intentdefinition/ConfigurationIntent.h"
#include "platform/widgetkit/Timeline.h"
#include "widget/ForecastEntry.h"
#include "widget/LocationManager.h"

// The forecast widget's timeline provider. A timeline is built on a worker thread: one second's
// wait, then the place choice, one blocking weather load and one entry that asks to be rebuilt
// 30 minutes later. Placeholders and snapshots carry the sample record and load nothing.
struct ForecastWidgetProvider {
    using Entry = ForecastEntry;
    std::shared_ptr<LocationManager> locationManager;

    ForecastEntry placeholder(const platform::widgetkit::TimelineProviderContext& context) const;
    void getSnapshot(const ConfigurationIntent& configuration,
                     const platform::widgetkit::TimelineProviderContext& context,
                     std::function<void(ForecastEntry)> completion) const;
    void getTimeline(const ConfigurationIntent& configuration,
                     const platform::widgetkit::TimelineProviderContext& context,
                     std::function<void(platform::widgetkit::Timeline<ForecastEntry>)> completion) const;

    static ForecastWeatherViewStruct makeForecastSnapshotEntry(const ConfigurationIntent& configuration,
                                                               const LocationManager& locationManager);
    static ForecastWeatherViewStruct makeForecastEntryAuthorized(const ConfigurationIntent& configuration,
                                                                 const LocationManager& locationManager);
    static ForecastWeatherViewStruct makeForecastEntryUnauthorized(const ConfigurationIntent& configuration,
                                                                   const LocationManager& locationManager);
};
