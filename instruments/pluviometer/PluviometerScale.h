#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "units/UserUnitsViewModel.h"

// The pluviometer's scale: from the place's precipitation (millimetres, as text) and the
// user's precipitation unit, the vessel's middle and top marks, the water's share of the top
// mark and the value under the vessel. Millimetres up to 10 mm, then centimetres, on the
// scales 1, 5, 10, 50 and 100 mm; inches on 0.1, 0.5, 1, 2, 5 and 10 in; above the largest the
// top mark is the value itself. The placeholder row of no stored choice is millimetres.
struct PluviometerScale {
    std::optional<double> percent = 0.0;  // of the top mark; none without a reading (no water)
    double min = 0;                       // the bottom mark, always 0
    double med = 0;
    double max = 0;
    std::string precipText;
    bool unitMetricInches = true;  // metric marks, else inches
    bool metricMmCm = true;        // with metric marks: millimetres, else centimetres

    // The scale for `precip` in the unit of `rows`. A precipitation that is no number, negative
    // (the "-1" of no data) or not finite shows "-" with its unit, the smallest scale and no
    // water. An option that is no precipitation unit leaves the scale as it was with no text.
    void update(const UnitRows& rows, const std::string& precip);

    // The share as the vessel draws it, whole per cent toward zero; none (an empty vessel)
    // without a share or for one that is not finite or beyond a 64-bit integer.
    static std::optional<std::int64_t> vesselPercent(std::optional<double> percent);

    friend bool operator==(const PluviometerScale&, const PluviometerScale&) = default;
};
