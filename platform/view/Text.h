#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/view/Color.h"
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

// A run of a text made of runs: its words (shown as they are), in the text's font, in a colour of
// its own when it has one, underlined when asked. A run with an action is a link: a tap on its
// words runs the action, and tests and accessibility find it as a view of its own, with its words
// and its identifier, over the first line its words are on.
struct TextRun {
    std::string text;
    std::optional<Color> color = std::nullopt;
    bool underline = false;
    std::function<void()> action = nullptr;
    std::string identifier = {};
};
// A text made of runs, laid out as one paragraph: its lines break between words wherever the runs
// meet, every run on the baseline of its line. A tap outside the links' words does nothing.
//   Text({{"By continuing, you accept our "}, {"Terms", grey, true, openTerms, "terms"}, {"."}})
View Text(std::vector<TextRun> runs);

// How a text node was last laid out: lines, the scale applied by the minimum scale factor, the
// font size drawn, whether it was truncated, where the words of its links are. Empty for a node
// that is not a text.
struct TextLayoutInfo {
    int lineCount = 0;
    double scale = 1;
    double fontSize = 0;
    bool truncated = false;
    std::vector<std::string> lines = {};        // the text of each line
    std::vector<std::vector<Rect>> links = {};  // for each link, the rectangles of its words, a line each
};
std::optional<TextLayoutInfo> textLayoutOf(const Node& node);

}  // namespace platform::view
