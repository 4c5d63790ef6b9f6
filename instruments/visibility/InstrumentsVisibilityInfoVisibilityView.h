#pragma once

#include "platform/view/Views.h"

// The visibility's information page: one titled paragraph about visibility.
struct InstrumentsVisibilityInfoVisibilityView {
    platform::view::View body() const;
};
