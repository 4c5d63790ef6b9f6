#pragma once

#include <cstdint>

// How many times this process has written the local table `user_units_view`. A reader that
// keeps the rows it read reads them again once the count has moved.
class UserUnitsWrites {
  public:
    static std::uint64_t count();
    // Called by every writer of the table, after the write.
    static void note();
};
