#pragma once

#include "platform/view/View.h"
#include "widget/CurrentEntry.h"
#include "widget/ForecastEntry.h"

// The views each widget builds for an entry: the family view of the family being drawn.
struct CurrentWidgetEntryView {
    CurrentEntry entry;
    platform::view::View body(platform::view::Context& context) const;
};

struct ForecastWidgetEntryView {
    ForecastEntry entry;
    platform::view::View body(platform::view::Context& context) const;
};
