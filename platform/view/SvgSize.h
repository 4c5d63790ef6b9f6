#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/view/Geometry.h"

typedef struct _RsvgHandle RsvgHandle;

namespace platform::view {

// The size an SVG document gives itself, read from the attributes of its root element without
// parsing the document: its `width` and `height` when both are plain numbers of pixels, the
// `viewBox`'s when neither is given, 24 by 24 when there is no `viewBox` either. Nothing when the
// root element cannot be found or its size needs the whole document to work out (other units,
// percentages, one of the two only): the caller then asks librsvg.
std::optional<Size> svgSizeFromRoot(std::string_view text);
// The same for the start of a file (its first few kilobytes).
std::optional<Size> svgSizeFromFile(const std::filesystem::path& path);
// The size librsvg gives a document it has read, by the same rules (the size in pixels, else the
// viewBox's, else 24 by 24).
Size librsvgSize(RsvgHandle* handle);

}  // namespace platform::view
