/*
 * Upper-cases the first user-perceived character of a UTF-8 text through ICU and leaves the rest
 * alone.
 */
#include "weather/StringCapitalization.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

std::string capitalizingFirstLetter(std::string_view text) {
    if (text.empty()) return {};
    auto unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // Counted in UTF-16 units. The iterator keeps a letter and its combining accents together;
    // without one, a single code point is taken.
    int32_t end = 1;
    if (U_SUCCESS(status) && characters) {
        characters->setText(unicode);
        characters->first();
        int32_t next = characters->next();
        if (next != icu::BreakIterator::DONE) end = next;
    } else {
        end = unicode.moveIndex32(0, 1);
    }
    icu::UnicodeString first(unicode, 0, end);
    // The root locale makes "i" become "I" on every device, and the result may grow: "ß" gives
    // "SS".
    first.toUpper(icu::Locale::getRoot());
    icu::UnicodeString rest(unicode, end);

    std::string result;
    first.toUTF8String(result);
    // The rest goes back as it came, byte for byte (invalid UTF-8 included).
    std::string firstOriginal;
    // Re-encoding the original first character gives its length in bytes; a mismatch means it was
    // invalid UTF-8, so the decoded rest is used.
    icu::UnicodeString(unicode, 0, end).toUTF8String(firstOriginal);
    if (text.substr(0, firstOriginal.size()) == firstOriginal) {
        result.append(text.substr(firstOriginal.size()));
    } else {
        rest.toUTF8String(result);
    }
    return result;
}

void capitalizeFirstLetter(std::string& text) {
    text = capitalizingFirstLetter(text);
}
