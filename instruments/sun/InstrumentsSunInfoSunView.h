#pragma once

#include "platform/view/Views.h"

// The sun's information page: what the dial shows, the day's sun events and the day length.
struct InstrumentsSunInfoSunView {
    platform::view::View body() const;
};
