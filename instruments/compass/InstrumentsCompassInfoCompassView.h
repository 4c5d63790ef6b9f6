#pragma once

#include "platform/view/Views.h"

// The compass's information page: one titled paragraph about the compass.
struct InstrumentsCompassInfoCompassView {
    platform::view::View body() const;
};
