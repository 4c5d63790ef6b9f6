#pragma once

#include <cstdint>

// The statuses the layout fetch reports to the weather tab (`UserComponentsViewModel::
// fetchUserComponents`).
struct LayoutReply {
    static constexpr std::int64_t unknown = 0;
    static constexpr std::int64_t layout = 1;    // the layout, its tables rewritten
    static constexpr std::int64_t noLayout = 2;  // the user has no places yet
    static constexpr std::int64_t refused = -1;
    static constexpr std::int64_t updateRequired = -2;
    static constexpr std::int64_t noInternet = -3;
    static constexpr std::int64_t maintenance = -4;
};
