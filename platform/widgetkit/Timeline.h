#pragma once

#include <vector>

#include "platform/core/Date.h"
#include "platform/view/Geometry.h"
#include "platform/widgetkit/WidgetFamily.h"

namespace platform::widgetkit {

// When the host asks for the next timeline: after the last entry's date, after a date, or never.
struct TimelineReloadPolicy {
    enum class Kind { atEnd, after, never };
    Kind kind = Kind::atEnd;
    core::Date date;  // for `after`

    static TimelineReloadPolicy atEnd() { return {Kind::atEnd, {}}; }
    static TimelineReloadPolicy never() { return {Kind::never, {}}; }
    static TimelineReloadPolicy after(core::Date date) { return {Kind::after, date}; }
    friend bool operator==(const TimelineReloadPolicy&, const TimelineReloadPolicy&) = default;
};

// The entries a provider hands the host, each shown from its date on, and the reload policy.
template <typename Entry>
struct Timeline {
    std::vector<Entry> entries;
    TimelineReloadPolicy policy;
};

// What a provider is told about the request: the family and size of the face, and whether the
// face is shown in the gallery rather than placed.
struct TimelineProviderContext {
    WidgetFamily family = WidgetFamily::systemSmall;
    view::Size displaySize{158, 158};
    bool isPreview = false;
};

}  // namespace platform::widgetkit
