#pragma once

#include "platform/view/Views.h"

// The pluviometer's information page: how precipitation is measured and what its amounts mean.
// The rain tile's page opens it too.
struct InstrumentsPluviometerInfoRainView {
    platform::view::View body() const;
};
