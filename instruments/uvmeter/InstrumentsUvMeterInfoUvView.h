#pragma once

#include "platform/view/Views.h"

// The UV meter's information page: what the UV index is, and its five bands with what each
// asks of people outdoors, each band's title in its colour. The UV sensor's page opens it too.
struct InstrumentsUvMeterInfoUvView {
    platform::view::View body() const;
};
