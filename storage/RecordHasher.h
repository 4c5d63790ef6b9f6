#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/UUID.h"

// Feeds the fields of a row record, in declaration order, into one hash, so
// that equal records hash alike. An optional feeds a marker first, so an
// absent field hashes apart from every present value (0 and "" included); a
// list feeds its length, then each element through its own std::hash.
//
//   std::size_t operator()(const ComponentLocalDB& r) const {
//       return RecordHasher().add(r.id).add(r.build_active).add(r.name).value();
//   }
class RecordHasher {
  public:
    RecordHasher& add(std::int64_t value) { return mix(std::hash<std::int64_t>{}(value)); }
    RecordHasher& add(double value) { return mix(std::hash<double>{}(value)); }
    RecordHasher& add(const std::string& value) { return mix(std::hash<std::string>{}(value)); }
    RecordHasher& add(const platform::core::UUID& value) { return add(value.uuidString()); }

    template <typename T>
    RecordHasher& add(const std::optional<T>& value) {
        if (!value) return mix(absentMarker);
        mix(presentMarker);
        return add(*value);
    }

    template <typename T>
    RecordHasher& add(const std::vector<T>& list) {
        mix(list.size());
        for (const T& element : list) mix(std::hash<T>{}(element));
        return *this;
    }

    std::size_t value() const { return state_; }

  private:
    static constexpr std::size_t absentMarker = 0x5a17;
    static constexpr std::size_t presentMarker = 0x9e37;

    RecordHasher& mix(std::size_t h) {
        // The boost-style combine, widened to 64 bits.
        state_ ^= h + 0x9e3779b97f4a7c15ULL + (state_ << 12) + (state_ >> 4);
        return *this;
    }

    std::size_t state_ = 0;
};

// UUIDs compare by their text: the platform type keeps its bytes to itself.
inline bool sameUUID(const platform::core::UUID& a, const platform::core::UUID& b) {
    return a.uuidString() == b.uuidString();
}
