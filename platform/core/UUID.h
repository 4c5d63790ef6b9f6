#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace platform::core {

// A random (version 4) UUID. `uuidString()` is upper-case like the platform's;
// `lowercased()` gives the form the app stores as its device code.
class UUID {
  public:
    UUID();  // a new random UUID
    std::string uuidString() const;
    std::string lowercased() const;

    friend bool operator==(const UUID&, const UUID&) = default;

  private:
    std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace platform::core
