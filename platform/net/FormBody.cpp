#include "platform/net/FormBody.h"

#include <charconv>
#include <cmath>

#include "platform/net/PercentEncoding.h"

namespace platform::net {

FormBody& FormBody::addText(std::string_view key, std::string_view value) {
    pairs_.emplace_back(percentEncode(key), percentEncode(value));
    return *this;
}

FormBody& FormBody::addInteger(std::string_view key, std::int64_t value) {
    pairs_.emplace_back(percentEncode(key), std::to_string(value));
    return *this;
}

FormBody& FormBody::addNumber(std::string_view key, double value) {
    pairs_.emplace_back(percentEncode(key), formatNumber(value));
    return *this;
}

FormBody& FormBody::addIntegerList(std::string_view key, std::span<const std::int64_t> values) {
    pairs_.emplace_back(percentEncode(key), joinIntegers(values));
    return *this;
}

std::string FormBody::text() const {
    std::string out;
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        if (i > 0) out.push_back('&');
        out += pairs_[i].first;
        out.push_back('=');
        out += pairs_[i].second;
    }
    return out;
}

std::string FormBody::formatNumber(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // Plain digits in the usual range, an exponent for very large and very
    // small magnitudes; both in the shortest form that reads back exactly.
    double magnitude = std::fabs(value);
    bool plain = magnitude == 0 || (magnitude >= 1e-4 && magnitude < 1e16);
    char buffer[64];
    auto result = plain ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                        : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string out(buffer, result.ptr);
    if (plain && out.find('.') == std::string::npos) out += ".0";
    return out;
}

}  // namespace platform::net
