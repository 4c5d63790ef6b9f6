#pragma once

#include <string>

#include "platform/view/View.h"

namespace platform::widgetkit {

// A gauge in the lock screen's circular style: an open ring from the lower left round to the
// lower right, a marker at the value's place on it, the current-value label in the middle and
// the bounds' labels in the opening.
//
// The value is drawn where it lies on the range and held at the ring's ends when it lies
// outside; it is never changed. Bounds given the wrong way round are taken in ascending order;
// equal bounds put the marker in the middle of the ring.
struct Gauge {
    double value = 0;
    double lowerBound = 0;
    double upperBound = 1;
    view::View label;  // not shown in this style
    view::View currentValueLabel;
    view::View minimumValueLabel;
    view::View maximumValueLabel;

    // Where the marker sits along the ring, 0 at the lower left end and 1 at the lower right.
    static double fraction(double value, double lowerBound, double upperBound);

    view::View body() const;
};

// The accessory circular style's view of a gauge (the only style here).
inline view::View accessoryCircularGauge(Gauge gauge) {
    return view::View(std::move(gauge));
}

// An integer as the current locale writes it: its digits, grouping and minus sign.
std::string localeIntegerText(long long value);

}  // namespace platform::widgetkit
