#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The extension's text lookup: the key's text in the extension's own string table, the key
// itself where there is none. The comment only guides translators.
std::string localize(std::string_view key, std::string_view comment);

// Numbers as the faces write them: plain ASCII digits with "-" for negatives, no grouping.
std::string integerText(std::int64_t value);
// The shortest decimal that reads back as `value`, with at least one digit after the point
// ("0.0", "1.5", "12.0"), and the exponent form for very small or large magnitudes ("1e-05").
std::string doubleText(double value);
