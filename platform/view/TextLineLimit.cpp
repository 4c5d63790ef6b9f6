#include "platform/view/TextLineLimit.h"

#include <algorithm>
#include <string>

namespace platform::view {

namespace {

// The key under which a layout remembers that `limitLines` cut its text.
constexpr const char* kCutKey = "stratovane-lines-cut";

// Where the paragraph holding `from` ends: at the next line feed, carriage return or
// paragraph separator (U+2029), or at the end of the text.
std::size_t paragraphEnd(std::string_view text, std::size_t from) {
    const std::size_t feed = text.find_first_of("\r\n", from);
    const std::size_t separator = text.find("\xE2\x80\xA9", from);
    return std::min({feed, separator, text.size()});
}

void setText(PangoLayout* layout, std::string_view text) {
    if (std::string_view(pango_layout_get_text(layout)) != text)
        pango_layout_set_text(layout, text.data(), int(text.size()));
}

}  // namespace

void limitLines(PangoLayout* layout, std::string_view text, int maxLines) {
    g_object_set_data(G_OBJECT(layout), kCutKey, nullptr);
    setText(layout, text);
    if (maxLines <= 0 || paragraphEnd(text, 0) == text.size()) {
        // One paragraph: Pango's limit of lines per paragraph is the limit.
        pango_layout_set_height(layout, maxLines > 0 ? -maxLines : G_MAXINT);
        return;
    }
    pango_layout_set_height(layout, G_MAXINT);
    if (pango_layout_get_line_count(layout) <= maxLines) return;

    // The last line shown, and the bottom of its line box.
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    for (int i = 0; i + 1 < maxLines; ++i) pango_layout_iter_next_line(iter);
    const PangoLayoutLine* last = pango_layout_iter_get_line_readonly(iter);
    PangoRectangle box;
    pango_layout_iter_get_line_extents(iter, nullptr, &box);
    pango_layout_iter_free(iter);
    const std::size_t lastStart = std::size_t(last->start_index);
    const std::size_t lastEnd = lastStart + std::size_t(last->length);

    // The text up to the end of that line's paragraph: a line that ends its paragraph gets an
    // ellipsis of its own, one that wraps is ellipsized by Pango at the height of the lines kept.
    const std::size_t end = paragraphEnd(text, lastStart);
    std::string cut(text.substr(0, end));
    if (lastEnd >= end) cut += "\xE2\x80\xA6";
    setText(layout, cut);
    g_object_set_data(G_OBJECT(layout), kCutKey, GINT_TO_POINTER(1));
    if (pango_layout_get_width(layout) >= 0)
        pango_layout_set_height(layout, box.y + box.height + box.height / 2);
}

bool isCutShort(PangoLayout* layout) {
    return pango_layout_is_ellipsized(layout) || g_object_get_data(G_OBJECT(layout), kCutKey) != nullptr;
}

}  // namespace platform::view
