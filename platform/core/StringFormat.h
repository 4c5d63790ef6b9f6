#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform::core {

// One argument of `formatString`: a text, a whole number or a double.
using FormatArgument = std::variant<std::string, std::int64_t, double>;

// Fills a format string of the platform's localised texts with arguments:
//
//     formatString("%@ %lld%%", {std::string("Rome"), std::int64_t{5}});   // "Rome 5%"
//     formatString("%@ %.0f°C", {std::string("Feels like"), 21.6});      // "Feels like 22°C"
//     formatString("%2$@ %1$@", {std::string("a"), std::string("b")});    // "b a"
//
// Specifiers: "%%"; "%@" (and "%s") a text; "%d", "%i", "%ld", "%lld", "%li",
// "%lli" (and "h", "hh", "q", "z", "j", "t" lengths) a signed whole number;
// "%u", "%x", "%X", "%o" (with lengths) an unsigned one; "%f", "%F", "%e",
// "%E", "%g", "%G", "%a", "%A" a double; printf flags ("-+ #0"), width and
// ".precision" apply to numbers, as printf writes them in the "C" locale.
// "%N$..." takes the N-th argument (from 1); the others take the arguments in
// turn. Whole numbers print in full whatever their length modifier.
//
// Nothing ever fails:
// - a number for a text specifier prints as its decimal text ("5", "2.5");
// - a whole number for a double specifier is widened; a double for a whole-number
//   specifier is truncated toward zero (a NaN or an infinity prints as "");
// - a text for a number specifier, or a missing argument, prints as "";
// - an unknown or unfinished specifier ("%k", "%*d", a "%" at the end) is copied as given;
// - arguments left over are ignored.
std::string formatString(std::string_view format, const std::vector<FormatArgument>& arguments);

}  // namespace platform::core
