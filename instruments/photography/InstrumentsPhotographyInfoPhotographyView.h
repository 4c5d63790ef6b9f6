#pragma once

#include "platform/view/Views.h"

// The photography's information page: the golden hour under a yellow heading, the blue hour
// under a blue one.
struct InstrumentsPhotographyInfoPhotographyView {
    platform::view::View body() const;
};
