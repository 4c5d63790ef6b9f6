#pragma once

#include "platform/view/Views.h"

// The twilight's information page: one titled paragraph about the twilights.
struct InstrumentsTwilightInfoTwilightView {
    platform::view::View body() const;
};
