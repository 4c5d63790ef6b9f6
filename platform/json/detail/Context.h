#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/DecodeError.h"
#include "platform/json/detail/Node.h"

namespace platform::json::detail {

// The state of one decoding run: its failure, and scratch space for key
// lookups. The failure costs nothing while decoding succeeds: the reason is
// set where a value fails, and the path is collected while the failure
// returns outwards (innermost segment first).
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

    // Scratch space for the member lists of the objects being decoded; an
    // object releases its list (and those of the objects inside it) when its
    // record is done.
    struct Member {
        std::string_view key;
        Node value;
    };
    std::vector<Member>& members() { return members_; }
    std::size_t membersMark() const { return members_.size(); }
    void releaseMembers(std::size_t mark) { members_.resize(mark); }

    // Where a key was last found, by the address of the key's text: the same
    // literal in a record's decode function has the same address each time.
    struct Hint {
        const char* key = nullptr;
        std::size_t position = 0;
    };
    Hint& hint(const char* key) {
        auto bits = reinterpret_cast<std::uintptr_t>(key);
        return hints_[(bits ^ (bits >> 9)) % hints_.size()];
    }

  private:
    struct Segment {
        std::string key;
        std::size_t index = 0;
        bool isIndex = false;
    };
    bool failed_ = false;
    std::string reason_;
    std::vector<Segment> path_;  // innermost first
    std::vector<Member> members_;
    std::array<Hint, 256> hints_{};
};

}  // namespace platform::json::detail
