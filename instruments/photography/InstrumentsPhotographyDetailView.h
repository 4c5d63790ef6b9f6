#pragma once

#include "platform/view/Views.h"

// The photography page: the one row to the photography's information page.
struct InstrumentsPhotographyDetailView {
    static constexpr const char* kComment = "InstrumentsPhotographyDetailView";

    platform::view::View body() const;

    friend bool operator==(const InstrumentsPhotographyDetailView&,
                           const InstrumentsPhotographyDetailView&) = default;
};
