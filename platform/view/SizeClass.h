#pragma once

#include <optional>

namespace platform::view {

// How much room a window has along one axis, as the platform's layouts tell it: compact or
// regular. An axis the host has said nothing about is unset (none).
enum class UserInterfaceSizeClass { compact, regular };

struct SizeClasses {
    std::optional<UserInterfaceSizeClass> horizontal, vertical;

    // What the platform's phones and tablets report for a full-screen window of `width` by
    // `height` points: a phone is compact across, and regular upright only when held taller than
    // wide; a tablet is regular both ways.
    static SizeClasses of(double width, double height, bool tablet);

    friend bool operator==(const SizeClasses&, const SizeClasses&) = default;
};

}  // namespace platform::view
