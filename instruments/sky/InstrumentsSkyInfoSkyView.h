#pragma once

#include "platform/view/Views.h"

// The sky's information page: what the tile and the chart show of the sky and the visibility.
struct InstrumentsSkyInfoSkyView {
    platform::view::View body() const;
};
