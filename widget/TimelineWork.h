#pragma once

#include <functional>
#include <memory>

#include "platform/core/Date.h"
#include "platform/widgetkit/Dispatch.h"
#include "platform/widgetkit/Timeline.h"
#include "widget/LocationManager.h"

// The road both providers' timelines take: on a worker thread, one second's wait, the record
// for the authorisation the location manager reports, one entry dated when the record is
// done, and a reload 30 minutes after a second clock reading.
template <typename Entry, typename Record>
void buildTimeline(std::shared_ptr<LocationManager> locationManager, std::function<Record(const LocationManager&, bool)> makeRecord,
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
            timeline.policy = TimelineReloadPolicy::after(platform::core::Date::now().addingTimeInterval(30 * 60));
            completion(std::move(timeline));
        });
}
