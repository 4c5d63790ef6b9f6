#include "instruments/kit/InstrumentReading.h"

#include <charconv>
#include <cmath>
#include <string>

namespace instrument_reading {

std::optional<double> number(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty() || digits.front() == '+') return std::nullopt;
    // Digits, a point, a sign (in front or in the exponent) and the exponent's letter only:
    // this keeps "inf", "nan" and hexadecimal numbers out.
    for (char c : digits)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return std::nullopt;
    double value = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::general);
    if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> reading(std::string_view text, double lower, double upper) {
    const auto value = number(text);
    if (!value || *value < lower || *value > upper) return std::nullopt;
    return value;
}

std::optional<double> temperature(std::string_view celsius) {
    return reading(celsius, -273.15, std::numeric_limits<double>::max());
}

std::optional<double> pressure(std::string_view millibar) {
    return reading(millibar, std::numeric_limits<double>::min(), std::numeric_limits<double>::max());
}

std::optional<double> humidity(std::string_view percent) {
    return reading(percent, 0, 100);
}

std::string withoutNumber(std::string formedForZero) {
    std::size_t end = 0;
    while (end < formedForZero.size() && (formedForZero[end] == '-' || formedForZero[end] == '.' ||
                                          (formedForZero[end] >= '0' && formedForZero[end] <= '9')))
        ++end;
    if (end == 0) return formedForZero;
    return kNoData + formedForZero.substr(end);
}

}  // namespace instrument_reading
