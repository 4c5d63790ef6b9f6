#pragma once

namespace platform::net {

// Whether the device can reach the network.
enum class PathStatus {
    satisfied,           // a usable path exists
    unsatisfied,         // no usable path (no network, flight mode)
    requiresConnection,  // a path needs setting up first (a captive portal to sign in to)
};

// One report of a path monitor.
struct NetworkPath {
    PathStatus status = PathStatus::unsatisfied;

    bool operator==(const NetworkPath&) const = default;
};

}  // namespace platform::net
