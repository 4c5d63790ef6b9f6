#pragma once

#include "platform/view/Views.h"

// The moon's information page: one titled paragraph about the phases.
struct InstrumentsMoonInfoMoonPhasesView {
    platform::view::View body() const;
};
