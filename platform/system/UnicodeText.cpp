#include "platform/system/UnicodeText.h"

#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace platform::system::UnicodeText {

namespace {

icu::UnicodeString unicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

}  // namespace

std::size_t characterCount(std::string_view text) {
    const icu::UnicodeString input = unicode(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !breaks) return static_cast<std::size_t>(input.countChar32());
    breaks->setText(input);
    std::size_t count = 0;
    for (int32_t at = breaks->next(); at != icu::BreakIterator::DONE; at = breaks->next()) ++count;
    return count;
}

std::string prefix(std::string_view text, std::size_t count) {
    const icu::UnicodeString input = unicode(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    int32_t end = 0;
    if (U_FAILURE(status) || !breaks) {
        end = input.moveIndex32(0, static_cast<int32_t>(std::min<std::size_t>(count, INT32_MAX)));
    } else {
        breaks->setText(input);
        for (std::size_t seen = 0; seen < count; ++seen) {
            const int32_t at = breaks->next();
            if (at == icu::BreakIterator::DONE) break;
            end = at;
        }
    }
    std::string out;
    input.tempSubString(0, end).toUTF8String(out);
    return out;
}

bool canonicallyEqual(std::string_view a, std::string_view b) {
    if (a == b) return true;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status) || !nfd) return false;
    const icu::UnicodeString left = nfd->normalize(unicode(a), status);
    const icu::UnicodeString right = nfd->normalize(unicode(b), status);
    return U_SUCCESS(status) && left == right;
}

}  // namespace platform::system::UnicodeText
