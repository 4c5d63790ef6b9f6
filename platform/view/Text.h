#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/view/LocalizedText.h"
#include "platform/view/View.h"

namespace platform::view {

// A text. A string literal is a localisation key: `Text("components_clock")` shows the text
// of that key in the app's language. A `std::string` value is shown as it is (verbatim):
// `Text(state.currentText)`.
//
// Text wraps at the width it is offered, follows `.lineLimit`, shrinks down to
// `.minimumScaleFactor` before it truncates, aligns its lines by `.multilineTextAlignment`
// and draws in the environment's font and foreground colour.
View Text(const char* key);
View Text(std::string verbatim);
// The text of a key used as a format, filled with arguments: Text("perceived_format", {label, 8.0}).
View Text(std::string_view key, const std::vector<FormatArgument>& arguments);
View TextVerbatim(std::string text);

// How a text node was last laid out: lines, the scale applied by the minimum scale factor, the
// font size drawn, whether it was truncated. Empty for a node that is not a text.
struct TextLayoutInfo {
    int lineCount = 0;
    double scale = 1;
    double fontSize = 0;
    bool truncated = false;
    std::vector<std::string> lines = {};  // the text of each line
};
std::optional<TextLayoutInfo> textLayoutOf(const Node& node);

}  // namespace platform::view
