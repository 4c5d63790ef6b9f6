#include "platform/core/NumberText.h"

#include <fmt/printf.h>
#include <locale.h>

#include <charconv>
#include <cstdlib>

namespace platform::core {

namespace {

locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

template <typename T>
std::string formatOne(std::string_view printfFormat, T value) {
    try {
        return fmt::sprintf(printfFormat, value);
    } catch (const std::exception&) {
        return "";
    }
}

}  // namespace

std::string NumberText::format(std::string_view printfFormat, double value) {
    return formatOne(printfFormat, value);
}

std::string NumberText::format(std::string_view printfFormat, std::int64_t value) {
    return formatOne(printfFormat, value);
}

std::string NumberText::format(std::string_view printfFormat, std::uint64_t value) {
    return formatOne(printfFormat, value);
}

namespace {

// The whole text through one of strtod_l and strtof_l: no blank before (they
// would skip it), no NUL inside, nothing left after the number.
template <typename T, typename Parse>
std::optional<T> parseWhole(std::string_view text, Parse parse) {
    if (text.empty()) return std::nullopt;
    unsigned char first = static_cast<unsigned char>(text.front());
    if (first == ' ' || (first >= '\t' && first <= '\r')) return std::nullopt;
    std::string copy(text);  // the C functions need the terminating zero
    if (copy.find('\0') != std::string::npos) return std::nullopt;
    char* end = nullptr;
    T value = parse(copy.c_str(), &end, cLocale());
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> NumberText::parseDouble(std::string_view text) {
    return parseWhole<double>(text, strtod_l);
}

std::optional<float> NumberText::parseFloat(std::string_view text) {
    return parseWhole<float>(text, strtof_l);
}

std::optional<std::int64_t> NumberText::parseInteger(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace platform::core
