#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/DecodeError.h"

namespace platform::json::detail {

// The failure state of one decoding run. Costs nothing while decoding
// succeeds: the reason is set where a value fails, and the path is collected
// while the failure returns outwards (innermost segment first).
class Context {
  public:
    // Records the reason and returns false, so callers can `return fail(...)`.
    bool fail(std::string reason);
    // Add one path segment while a failure returns outwards; return false.
    bool atKey(std::string_view key);
    bool atIndex(std::size_t index);

    bool failed() const { return failed_; }
    void reset();
    DecodeError error() const;

  private:
    struct Segment {
        std::string key;
        std::size_t index = 0;
        bool isIndex = false;
    };
    bool failed_ = false;
    std::string reason_;
    std::vector<Segment> path_;  // innermost first
};

}  // namespace platform::json::detail
