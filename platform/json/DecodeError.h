#pragma once

#include <string>

namespace platform::json {

// Why a decoding failed: where (path) and what was wrong there (reason).
//
// The path names the failing value from the top of the document: member
// names joined by ".", array positions in brackets, e.g.
// "[1].forecast.2026-12-21.hourly[3].chanceofrain". It is empty when the
// failure concerns the whole document (not JSON, wrong top-level type...).
// Reasons name JSON types and never quote the text of a value, so the
// description can be logged even for replies that carry personal data.
struct DecodeError {
    std::string path;
    std::string reason;

    // "path: reason", or just "reason" when the path is empty:
    // "current.temperature: expected integer, found string".
    std::string description() const;
};

}  // namespace platform::json
