#include "platform/view/LocalizedText.h"

#include <cctype>
#include <cstdio>

namespace platform::view {

std::string localizedText(std::string_view key) {
    // The string tables are looked up here once the app's localisation lookup is in place;
    // until then a key reads as itself.
    return std::string(key);
}

namespace {

std::string formatOne(const std::string& spec, char conversion, const FormatArgument* argument) {
    if (!argument) return {};
    char buffer[128];
    switch (conversion) {
        case '@':
        case 's':
            if (const auto* s = std::get_if<std::string>(argument)) return *s;
            if (const auto* i = std::get_if<std::int64_t>(argument)) return std::to_string(*i);
            return {};
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X': {
            long long value = 0;
            if (const auto* i = std::get_if<std::int64_t>(argument))
                value = *i;
            else if (const auto* d = std::get_if<double>(argument))
                value = static_cast<long long>(*d);
            else
                return {};
            std::string f = spec + "ll" + conversion;
            std::snprintf(buffer, sizeof buffer, f.c_str(), value);
            return buffer;
        }
        case 'f':
        case 'e':
        case 'g': {
            double value = 0;
            if (const auto* d = std::get_if<double>(argument))
                value = *d;
            else if (const auto* i = std::get_if<std::int64_t>(argument))
                value = double(*i);
            else
                return {};
            std::string f = spec + conversion;
            std::snprintf(buffer, sizeof buffer, f.c_str(), value);
            return buffer;
        }
        default:
            return {};
    }
}

}  // namespace

std::string formatText(std::string_view format, const std::vector<FormatArgument>& arguments) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // %[n$][flags][width][.precision][length]conversion
        std::size_t j = i + 1;
        std::size_t position = 0;
        std::size_t digitsEnd = j;
        while (digitsEnd < format.size() && std::isdigit(static_cast<unsigned char>(format[digitsEnd])))
            ++digitsEnd;
        if (digitsEnd < format.size() && format[digitsEnd] == '$' && digitsEnd > j) {
            position = std::stoul(std::string(format.substr(j, digitsEnd - j)));
            j = digitsEnd + 1;
        }
        std::string spec = "%";
        while (j < format.size() &&
               std::string_view("-+ #0123456789.").find(format[j]) != std::string_view::npos)
            spec += format[j++];
        while (j < format.size() && std::string_view("hlqLzjt").find(format[j]) != std::string_view::npos)
            ++j;
        if (j >= format.size()) break;
        const char conversion = format[j];
        const std::size_t index = position ? position - 1 : next++;
        out += formatOne(spec, conversion, index < arguments.size() ? &arguments[index] : nullptr);
        i = j;
    }
    return out;
}

}  // namespace platform::view
