/*
 * Turns string keys and numbers into display text, with number formatting that never consults the
 * locale.
 */
#include "widget/WidgetText.h"

#include <charconv>
#include <cmath>

#include "platform/core/Localization.h"

std::string localize(std::string_view key, std::string_view /*comment*/) {
    return platform::core::Localization::shared().string(key);
}

std::string integerText(std::int64_t value) {
    return std::to_string(value);
}

std::string doubleText(double value) {
    // NaN fails both range comparisons below, so without this return it would take the fixed path
    // and end up as "nan.0".
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    const double magnitude = std::fabs(value);
    char buffer[64];
    // Zero is excluded because it is below 1e-4 and would otherwise print as "0e+00". Fixed
    // notation therefore covers 0.0001 up to just under 1e16, which keeps the digits well within
    // the buffer.
    const bool exponent = magnitude != 0 && (magnitude < 1e-4 || magnitude >= 1e16);
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                   exponent ? std::chars_format::scientific : std::chars_format::fixed);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    if (exponent) {
        // "1e-05" rather than "1e-5": two exponent digits at least.
        auto e = text.find('e');
        if (e != std::string::npos) {
            std::string mantissa = text.substr(0, e);
            std::string rest = text.substr(e + 1);
            char sign = '+';
            if (!rest.empty() && (rest[0] == '-' || rest[0] == '+')) {
                sign = rest[0];
                rest.erase(0, 1);
            }
            if (rest.size() < 2) rest.insert(0, 2 - rest.size(), '0');
            text = mantissa + "e" + (sign == '-' ? "-" : "+") + rest;
        }
        return text;
    }
    // Whole values come out of to_chars without a point: 12 gives "12", then "12.0"; negative zero
    // gives "-0.0".
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
}
