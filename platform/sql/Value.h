#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace platform::sql {

// One SQL value as this layer moves it: NULL (std::monostate), a 64-bit integer, a double or a
// text. Blobs are not used by the app.
using Value = std::variant<std::monostate, std::int64_t, double, std::string>;

}  // namespace platform::sql
