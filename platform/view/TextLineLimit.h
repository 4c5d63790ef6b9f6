#pragma once

#include <pango/pangocairo.h>

#include <string_view>

namespace platform::view {

// Limits a layout of `text` to `maxLines` lines (0: no limit), counted over the whole text:
// lines that wrap and lines that follow a line break alike. Pango's own limit counts the lines
// of each paragraph, so a text of more lines is cut after the last line shown, and that line
// ends in an ellipsis. Set the layout's width and font first.
void limitLines(PangoLayout* layout, std::string_view text, int maxLines);

// Whether the layout shows less than its text: ellipsized, or cut by `limitLines`.
bool isCutShort(PangoLayout* layout);

}  // namespace platform::view
