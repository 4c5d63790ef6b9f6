#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::system {

// Text as a person reads it, over ICU. Text that is not valid UTF-8 is read with U+FFFD in place of
// each broken sequence.
namespace UnicodeText {

// The number of user-perceived characters (extended grapheme clusters): "e" with a combining acute
// accent counts once, so does an emoji with its skin tone or a flag.
std::size_t characterCount(std::string_view text);

// The first `count` user-perceived characters of the text (all of it when it is shorter), as UTF-8.
std::string prefix(std::string_view text, std::size_t count);

// Whether the two texts are canonically equivalent: the same characters once decomposed, so a
// precomposed "é" equals "e" followed by a combining acute accent. Case counts.
bool canonicallyEqual(std::string_view a, std::string_view b);

}  // namespace UnicodeText

}  // namespace platform::system
