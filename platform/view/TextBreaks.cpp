#include "platform/view/TextBreaks.h"

namespace platform::view {

namespace {

// Characters that end a word: ASCII white space and the no-break space (U+00A0, UTF-8 C2 A0),
// which joins words but is still a space.
std::size_t spaceLength(std::string_view text, std::size_t i) {
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') return 1;
    if (c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0') return 2;
    return 0;
}

// The longest word, in characters, that a slash joins without a break ("km/h", "m/s").
constexpr std::size_t kShortSlashWord = 6;

std::size_t characterCount(std::string_view word) {
    std::size_t count = 0;
    for (char c : word)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace

std::vector<std::pair<int, int>> unbreakableRanges(std::string_view text) {
    std::vector<std::pair<int, int>> ranges;
    std::size_t i = 0;
    while (i < text.size()) {
        if (std::size_t space = spaceLength(text, i)) {
            i += space;
            continue;
        }
        // One word: everything up to the next space.
        std::size_t end = i;
        while (end < text.size() && spaceLength(text, end) == 0) ++end;
        const std::string_view word = text.substr(i, end - i);
        if (word.find('/') != std::string_view::npos && word.find('/') > 0 &&
            characterCount(word) <= kShortSlashWord) {
            ranges.emplace_back(int(i), int(end));
        } else {
            // Parenthesised parts of a longer word ("speed(km/h)" keeps "(km/h)" whole).
            for (std::size_t open = word.find('('); open != std::string_view::npos;
                 open = word.find('(', open + 1)) {
                const std::size_t close = word.find(')', open + 1);
                if (close == std::string_view::npos) break;
                ranges.emplace_back(int(i + open), int(i + close + 1));
                open = close;
            }
        }
        i = end;
    }
    return ranges;
}

}  // namespace platform::view
