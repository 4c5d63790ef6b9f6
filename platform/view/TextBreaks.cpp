#include "platform/view/TextBreaks.h"

#include <array>
#include <string>

#include "platform/core/DateFormatter.h"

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

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A blank between a time and its day period: a space, the no-break space (U+00A0) or the narrow
// no-break space (U+202F, UTF-8 E2 80 AF) that some locales write there.
std::size_t blankLength(std::string_view text, std::size_t i) {
    if (text[i] == ' ') return 1;
    if (text.substr(i, 2) == "\xC2\xA0") return 2;
    if (text.substr(i, 3) == "\xE2\x80\xAF") return 3;
    return 0;
}

// The current locale's two day-period symbols, as its time formatter writes them ("AM" and "PM",
// "a. m." and "p. m."); asked again only when the locale changes.
const std::array<std::string, 2>& dayPeriods() {
    thread_local std::string locale;
    thread_local std::array<std::string, 2> symbols;
    const platform::core::Locale current = platform::core::Locale::current();
    if (current.identifier() != locale || symbols[0].empty()) {
        platform::core::DateFormatter formatter("a");
        formatter.setLocale(current);
        formatter.setTimeZone(platform::core::TimeZone::gmt());
        symbols = {formatter.string(platform::core::Date{0}),
                   formatter.string(platform::core::Date{12 * 3600})};
        locale = current.identifier();
    }
    return symbols;
}

// Each time of day written with its day period: one or two digits of the hour, then any ":mm"
// and ":ss", a blank and one of the locale's day periods.
void addTimesWithDayPeriods(std::string_view text, std::vector<std::pair<int, int>>& ranges) {
    bool blankAfterDigit = false;
    for (std::size_t i = 1; i < text.size() && !blankAfterDigit; ++i)
        blankAfterDigit = isDigit(text[i - 1]) && blankLength(text, i) > 0;
    if (!blankAfterDigit) return;
    const auto& periods = dayPeriods();
    std::size_t i = 0;
    while (i < text.size()) {
        if (!isDigit(text[i]) || (i > 0 && (isDigit(text[i - 1]) || text[i - 1] == ':'))) {
            ++i;
            continue;
        }
        const std::size_t first = i;
        std::size_t end = i;
        while (end < text.size() && end - first < 2 && isDigit(text[end])) ++end;
        while (end + 2 < text.size() && text[end] == ':' && isDigit(text[end + 1]) && isDigit(text[end + 2]))
            end += 3;
        i = end;
        if (end >= text.size() || isDigit(text[end])) continue;
        const std::size_t blank = blankLength(text, end);
        if (blank == 0) continue;
        for (const std::string& period : periods) {
            if (!period.empty() && text.substr(end + blank, period.size()) == period) {
                i = end + blank + period.size();
                ranges.emplace_back(int(first), int(i));
                break;
            }
        }
    }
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
    addTimesWithDayPeriods(text, ranges);
    return ranges;
}

}  // namespace platform::view
