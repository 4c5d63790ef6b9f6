#pragma once

#include "platform/view/Views.h"

// The anemometer's information page: how wind is measured, its units and the Beaufort scale.
// The wind tile's page opens it too.
struct InstrumentsAnemometerInfoWindView {
    platform::view::View body() const;
};
