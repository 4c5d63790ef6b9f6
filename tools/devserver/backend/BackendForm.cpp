/*
 * Turns form strings into typed values, with an empty optional standing for both a missing key and
 * a malformed value. The typed getters fetch through text() and hand the string to the static
 * parsers, which accept it only when it is consumed to its last character. The list getter runs
 * the same integer parser on each part between commas.
 */
#include "tools/devserver/backend/BackendForm.h"

#include <charconv>
#include <cmath>

namespace devserver {

std::optional<std::string> BackendForm::text(const std::string& key) const {
    if (!request_.hasForm(key)) return std::nullopt;
    return request_.formValue(key);
}

std::optional<std::int64_t> BackendForm::integer(const std::string& key) const {
    auto value = text(key);
    if (!value) return std::nullopt;
    return parseInteger(*value);
}

std::optional<double> BackendForm::number(const std::string& key) const {
    auto value = text(key);
    if (!value) return std::nullopt;
    return parseNumber(*value);
}

std::optional<std::vector<std::int64_t>> BackendForm::integerList(const std::string& key) const {
    auto value = text(key);
    if (!value || value->empty()) return std::nullopt;
    std::vector<std::int64_t> result;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = value->find(',', start);
        auto element =
            parseInteger(value->substr(start, end == std::string::npos ? std::string::npos : end - start));
        // One bad part drops the whole list: "12,3," ends in an empty part, so the result is
        // empty, not {12, 3}.
        if (!element) return std::nullopt;
        result.push_back(*element);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return result;
}

std::optional<std::int64_t> BackendForm::parseInteger(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The pointer test rejects trailing text such as "12x"; a value beyond 64 bits is reported
    // through ec.
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> BackendForm::parseNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const char* first = text.data();
    if (*first == '+') return std::nullopt;
    double value = 0;
    auto [ptr, ec] = std::from_chars(first, text.data() + text.size(), value, std::chars_format::general);
    // from_chars also reads "inf" and "nan", hence the separate finiteness test.
    if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace devserver
