#pragma once

#include <concepts>
#include <cstdio>
#include <string>
#include <type_traits>

namespace platform::view {

// The text form of an identity value, for `.id(...)` and `ForEach`: strings and numbers stand
// for themselves; a record with an `id` member is identified by it.
inline std::string identityOf(const std::string& value) {
    return "s" + value;
}
inline std::string identityOf(const char* value) {
    return "s" + std::string(value);
}
template <typename T>
requires std::is_integral_v<T> std::string identityOf(T value) {
    return "n" + std::to_string(value);
}
// Decimals in full precision, so near values stay apart.
inline std::string identityOf(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return std::string("n") + buffer;
}
inline std::string identityOf(float value) {
    return identityOf(double(value));
}
template <typename T>
requires requires(const T& t) {
    t.id;
}
std::string identityOf(const T& value) {
    return identityOf(value.id);
}

}  // namespace platform::view
