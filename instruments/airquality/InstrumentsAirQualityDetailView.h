#pragma once

#include "platform/view/Views.h"

// The page the air-quality tile opens: its about section, whose one row leads to the
// air-quality information page.
struct InstrumentsAirQualityDetailView {
    static constexpr const char* kComment = "InstrumentsAirQualityDetailView";
    platform::view::View body() const;
};

// The air-quality information page: one titled paragraph about the index.
struct InstrumentsAirQualityInfoAirQualityView {
    platform::view::View body() const;
};
