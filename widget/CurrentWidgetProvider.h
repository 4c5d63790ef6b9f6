#pragma once

#include <functional>
#include <memory>

#include "intentdefinition/ConfigurationIntent.h"
#include "platform/widgetkit/Timeline.h"
#include "widget/CurrentEntry.h"
#include "widget/LocationManager.h"

// The current-conditions widget's timeline provider: the forecast provider's twin, with the
// current-conditions records.
struct CurrentWidgetProvider {
    using Entry = CurrentEntry;
    std::shared_ptr<LocationManager> locationManager;

    CurrentEntry placeholder(const platform::widgetkit::TimelineProviderContext& context) const;
    void getSnapshot(const ConfigurationIntent& configuration,
                     const platform::widgetkit::TimelineProviderContext& context,
                     std::function<void(CurrentEntry)> completion) const;
    void getTimeline(const ConfigurationIntent& configuration,
                     const platform::widgetkit::TimelineProviderContext& context,
                     std::function<void(platform::widgetkit::Timeline<CurrentEntry>)> completion) const;

    static CurrentWeatherViewStruct makeCurrentSnapshotEntry(const ConfigurationIntent& configuration,
                                                             const LocationManager& locationManager);
    static CurrentWeatherViewStruct makeCurrentEntryAuthorized(const ConfigurationIntent& configuration,
                                                               const LocationManager& locationManager);
    static CurrentWeatherViewStruct makeCurrentEntryUnauthorized(const ConfigurationIntent& configuration,
                                                                 const LocationManager& locationManager);
};
