#pragma once

namespace platform::sensors {

// One compass reading.
struct Heading {
    double magneticHeading = 0;   // degrees from magnetic north, clockwise; negative when invalid
    double trueHeading = -1;      // degrees from true north; negative when unknown
    double headingAccuracy = -1;  // degrees; negative when unknown
    double timestamp = 0;         // seconds since 1970
};

}  // namespace platform::sensors
