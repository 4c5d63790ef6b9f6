#pragma once

#include <functional>
#include <string>
#include <vector>

// One marker of the compass dial: a bearing (0 north, growing clockwise) and
// the letter under its tick, empty between the cardinal points.
struct Marker {
    double degrees = 0;
    std::string label{};

    // The twelve markers, one every 30 degrees; the letters of north, east,
    // south and west are looked up anew in the current language at each call.
    static std::vector<Marker> markers();

    friend bool operator==(const Marker&, const Marker&) = default;
};

// A marker's identity among its siblings: the value itself.
std::string identityOf(const Marker& marker);

template <>
struct std::hash<Marker> {
    std::size_t operator()(const Marker& marker) const {
        const std::size_t first = std::hash<double>{}(marker.degrees);
        return first ^
               (std::hash<std::string>{}(marker.label) + 0x9e3779b97f4a7c15ull + (first << 6) + (first >> 2));
    }
};
