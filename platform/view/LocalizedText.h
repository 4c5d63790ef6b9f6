#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace platform::view {

// The text of a localisation key in the app's language. Every `Text("key")` goes through it.
// A key the app's table lacks that names one of the platform's own words ("Cancel", "Done")
// reads the platform's word, as a control would show it.
std::string localizedText(std::string_view key);

// A word of the platform's own controls ("Back", "Edit", "Done", "Cancel", "Search", "OK") in
// the user's language, from the platform's table rather than the app's.
std::string platformText(std::string_view key);

// A value for a format: "%@" and "%s" take text, "%d" and friends whole numbers, "%f" and
// "%.Nf" decimals.
using FormatArgument = std::variant<std::string, std::int64_t, double>;

// Fills a printf-style format ("%@ %.0f°C", "%1$@", "%%") with arguments; a missing or
// mismatched argument writes nothing for its specifier.
std::string formatText(std::string_view format, const std::vector<FormatArgument>& arguments);

}  // namespace platform::view
