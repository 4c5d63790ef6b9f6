#pragma once

#include "platform/view/Views.h"

// The compass page: the one row to the compass's information page.
struct InstrumentsCompassDetailView {
    static constexpr const char* kComment = "InstrumentsCompassDetailView";

    platform::view::View body() const;

    friend bool operator==(const InstrumentsCompassDetailView&,
                           const InstrumentsCompassDetailView&) = default;
};
