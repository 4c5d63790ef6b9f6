#pragma once

#include <string>

#include "platform/view/Views.h"
#include "state/LayoutSettings.h"
#include "weather/ResultsSearchLocationResponse.h"

// A hit of the place search as the screens that save one show and send it: the places tab and
// the component picker.
namespace SearchedPlace {

// What saving a hit sends: a missing text is empty, a missing or empty region "-", an offset
// that is missing or not a number 0.
struct InsertArguments {
    std::string name, region, country, timezone_id;
    double utc_offset = 0;
    std::string lat, lon;
    bool operator==(const InsertArguments&) const = default;
};
InsertArguments insertArguments(const ResultsSearchLocationResponse& hit);

// The hit's row identity: every field, present or not.
std::string identity(const ResultsSearchLocationResponse& hit);

// The row's two lines: "name, region" and the country, at the text-size preference's sizes.
platform::view::View label(const ResultsSearchLocationResponse& hit, const LayoutSettings& layout);

}  // namespace SearchedPlace
