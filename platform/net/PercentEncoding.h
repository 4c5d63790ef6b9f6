#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform::net {

// Percent-encoding of names and values in query items and form bodies.
//
// The unreserved characters of URIs (A-Z a-z 0-9 - . _ ~) stay as they are;
// every other byte of the UTF-8 text becomes "%" and two upper-case
// hexadecimal digits. So "&", "=", "+", "%", a blank or a non-ASCII letter
// inside a value never ends the value, starts another key or changes its text
// after the receiver's form decoding:
//
//   percentEncode("a b&c=d")  -> "a%20b%26c%3Dd"
//   percentEncode("é")        -> "%C3%A9"
std::string percentEncode(std::string_view text);

// The reverse: "%XX" becomes its byte, everything else is kept (a "+" stays a
// "+"). A "%" that is not followed by two hexadecimal digits gives nothing.
std::optional<std::string> percentDecode(std::string_view text);

// Whether `c` is one of the unreserved characters that percentEncode keeps.
bool isUnreserved(char c);

// Integers in plain decimal joined with literal commas: {1, 2, 3} -> "1,2,3",
// {} -> "". The backend's protocol writes integer lists this way.
std::string joinIntegers(std::span<const std::int64_t> values);

}  // namespace platform::net
