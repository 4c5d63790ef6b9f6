#include "platform/core/StringFormat.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>

#include "platform/core/NumberText.h"

namespace platform::core {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string textOf(const FormatArgument& argument) {
    if (const auto* text = std::get_if<std::string>(&argument)) return *text;
    if (const auto* number = std::get_if<std::int64_t>(&argument)) return std::to_string(*number);
    return fmt::format("{}", std::get<double>(argument));
}

std::optional<std::int64_t> integerOf(const FormatArgument& argument) {
    if (const auto* number = std::get_if<std::int64_t>(&argument)) return *number;
    if (const auto* real = std::get_if<double>(&argument)) {
        // Within ±2^63, excluding the top value that a double cannot hold below it.
        if (!std::isfinite(*real) || std::fabs(*real) >= 9223372036854775808.0) return std::nullopt;
        return static_cast<std::int64_t>(*real);
    }
    return std::nullopt;
}

std::optional<double> doubleOf(const FormatArgument& argument) {
    if (const auto* real = std::get_if<double>(&argument)) return *real;
    if (const auto* number = std::get_if<std::int64_t>(&argument)) return static_cast<double>(*number);
    return std::nullopt;
}

// One specifier after its '%': [N$][flags][width][.precision][length]conversion.
struct Specifier {
    std::size_t position = 0;  // 1-based; 0 when not positional
    std::string flags, width, precision;
    char conversion = 0;
    std::size_t length = 0;  // characters after the '%'
};

std::optional<Specifier> parseSpecifier(std::string_view rest) {
    Specifier specifier;
    std::size_t i = 0;
    // An argument position "N$".
    std::size_t digits = 0;
    while (digits < rest.size() && isDigit(rest[digits])) ++digits;
    if (digits > 0 && digits < rest.size() && rest[digits] == '$') {
        if (digits > 6) return std::nullopt;
        specifier.position = std::stoul(std::string(rest.substr(0, digits)));
        if (specifier.position == 0) return std::nullopt;
        i = digits + 1;
    }
    while (i < rest.size() && std::string_view("-+ #0'").find(rest[i]) != std::string_view::npos) {
        if (rest[i] != '\'') specifier.flags += rest[i];  // the "C" locale has no grouping
        ++i;
    }
    while (i < rest.size() && isDigit(rest[i])) specifier.width += rest[i++];
    if (i < rest.size() && rest[i] == '.') {
        specifier.precision += '.';
        ++i;
        while (i < rest.size() && isDigit(rest[i])) specifier.precision += rest[i++];
    }
    if (specifier.width.size() > 4 || specifier.precision.size() > 4) return std::nullopt;
    for (std::string_view length : {"hh", "ll", "h", "l", "q", "L", "z", "j", "t"}) {
        if (rest.substr(i, length.size()) == length) {
            i += length.size();
            break;
        }
    }
    if (i >= rest.size()) return std::nullopt;
    specifier.conversion = rest[i];
    specifier.length = i + 1;
    return specifier;
}

std::string render(const Specifier& specifier, const FormatArgument* argument) {
    const char c = specifier.conversion;
    const std::string printfSpec = "%" + specifier.flags + specifier.width + specifier.precision;
    if (argument == nullptr) return "";
    switch (c) {
        case '@':
        case 's':
            return textOf(*argument);
        case 'd':
        case 'i': {
            auto value = integerOf(*argument);
            return value ? NumberText::format(printfSpec + "d", *value) : "";
        }
        case 'u':
        case 'x':
        case 'X':
        case 'o': {
            auto value = integerOf(*argument);
            return value ? NumberText::format(printfSpec + c, static_cast<std::uint64_t>(*value)) : "";
        }
        default: {
            auto value = doubleOf(*argument);
            return value ? NumberText::format(printfSpec + c, *value) : "";
        }
    }
}

bool isKnownConversion(char c) {
    return std::string_view("@sdiuxXofFeEgGaA").find(c) != std::string_view::npos;
}

}  // namespace

std::string formatString(std::string_view format, const std::vector<FormatArgument>& arguments) {
    std::string out;
    out.reserve(format.size() + 16);
    std::size_t nextArgument = 0;
    std::size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c != '%') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        auto specifier = parseSpecifier(format.substr(i + 1));
        if (!specifier || !isKnownConversion(specifier->conversion)) {
            out += '%';  // copied as given; the characters after it follow as plain text
            ++i;
            continue;
        }
        std::size_t index = specifier->position > 0 ? specifier->position - 1 : nextArgument++;
        const FormatArgument* argument = index < arguments.size() ? &arguments[index] : nullptr;
        out += render(*specifier, argument);
        i += 1 + specifier->length;
    }
    return out;
}

}  // namespace platform::core
