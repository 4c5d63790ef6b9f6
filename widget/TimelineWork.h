#pragma once

#include <functional>
#include <memory>

#include "platform/core/Date.h"
#include "platform/widgetkit/Dispatch.h"
#include "platform/widgetkit/Timeline.h"
#include "widget/LocationManager.h"
#include "widget/PlaceChoice.h"
#include "widget/WeatherAPIStruct.h"

// The road both providers' timelines take: on a worker thread, one second's wait, the record
// for the authorisation the location manager reports, one entry dated when the record is
// done, and a reload 30 minutes after a second clock reading.
template <typename Entry, typename Record>
void buildTimeline(std::shared_ptr<LocationManager> locationManager,
                   std::function<Record(const LocationManager&, bool)> makeRecord,
                   std::function<void(platform::widgetkit::Timeline<Entry>)> completion) {
    using namespace platform::widgetkit;
    auto wait = DispatchQueue::sleeper(1);
    DispatchQueue::global(DispatchQueue::QualityOfService::userInitiated)
        .async([locationManager, makeRecord, completion, wait] {
            wait();
            Timeline<Entry> timeline;
            const bool authorized = locationManager->isAuthorizedForWidgetUpdates();
            Record record = makeRecord(*locationManager, authorized);
            timeline.entries.push_back(Entry{platform::core::Date::now(), std::move(record)});
            timeline.policy =
                TimelineReloadPolicy::after(platform::core::Date::now().addingTimeInterval(30 * 60));
            completion(std::move(timeline));
        });
}

// The display record both providers make while widget location updates are allowed: the place
// choice, then one load (none for a refused place or a missing position), then the record.
template <typename Weather, typename Record>
Record makeAuthorizedRecord(const ConfigurationIntent& configuration, const LocationManager& locationManager,
                            Weather (WeatherAPIStruct::*fetch)(const std::string&, const std::string&) const,
                            Weather (*blank)(), Weather (*networkError)(),
                            Record (*viewRecord)(const Weather&, std::string, std::int64_t, std::int64_t)) {
    PlaceChoice choice = PlaceChoice::choose(configuration, locationManager);
    switch (choice.load) {
        case PlaceChoice::Load::noPosition:
            return viewRecord(blank(), choice.name, 1, 0);
        case PlaceChoice::Load::refused:
            return viewRecord(networkError(), choice.name, choice.is_current_location,
                              choice.is_location_authorized);
        case PlaceChoice::Load::request:
            break;
    }
    Weather weather = (WeatherAPIStruct().*fetch)(choice.latitude, choice.longitude);
    return viewRecord(weather, choice.name, choice.is_current_location, choice.is_location_authorized);
}
