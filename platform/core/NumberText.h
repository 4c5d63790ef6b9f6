#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::core {

// Numbers to text and back as C does in the "C" locale, whatever the process
// locale is (GTK sets it from the desktop; an Italian desktop still gets "22.5").
//
//     NumberText::format("%.1f", 22.46);          // "22.5"
//     NumberText::format("%.0f", -0.4);           // "-0" (printf keeps the sign)
//     NumberText::format("%.0f", 2.5);            // "2" (exact ties go to the even digit)
//     NumberText::format("%i", std::int64_t{7});  // "7"
//     NumberText::parseDouble("45.46427");        // 45.46427
//     NumberText::parseDouble("12abc");           // std::nullopt
//     NumberText::parseFloat("0.1");              // 0.100000001f
//     NumberText::parseInteger("-42");            // -42
//
// `format` takes a printf format with one conversion (flags, width, precision
// and length modifiers allowed, "%%" for a percent sign). A format that is not
// valid for the argument gives "".
struct NumberText {
    static std::string format(std::string_view printfFormat, double value);
    static std::string format(std::string_view printfFormat, std::int64_t value);
    static std::string format(std::string_view printfFormat, std::uint64_t value);  // for %u, %x, %o
    static std::string format(std::string_view printfFormat, int value) {
        return format(printfFormat, static_cast<std::int64_t>(value));
    }

    // strtod in the "C" locale over the whole text: optional sign, decimal or
    // hexadecimal digits with an exponent, "inf", "nan". No blank before or
    // after, nothing after the number; "" gives nullopt. Out of range: ±inf or 0.
    static std::optional<double> parseDouble(std::string_view text);
    // The same rules read straight into single precision (strtof): the nearest
    // float to the decimal text, never a double rounded a second time.
    static std::optional<float> parseFloat(std::string_view text);
    // An optional "+" or "-" followed by decimal digits only, within 64 bits.
    static std::optional<std::int64_t> parseInteger(std::string_view text);
};

}  // namespace platform::core
