#include "platform/view/Font.h"

#include <algorithm>
#include <array>

namespace platform::view {

namespace {

// Point sizes per text style (rows, in enum order) and content-size category (columns).
constexpr std::array<std::array<double, 12>, 11> kPointSizes{{
    {31, 32, 33, 34, 36, 38, 40, 44, 48, 52, 56, 60},  // largeTitle
    {25, 26, 27, 28, 30, 32, 34, 38, 43, 48, 53, 58},  // title
    {19, 20, 21, 22, 24, 26, 28, 34, 39, 44, 50, 56},  // title2
    {17, 18, 19, 20, 22, 24, 26, 31, 37, 43, 49, 55},  // title3
    {14, 15, 16, 17, 19, 21, 23, 28, 33, 40, 47, 53},  // headline
    {12, 13, 14, 15, 17, 19, 21, 25, 30, 36, 42, 49},  // subheadline
    {14, 15, 16, 17, 19, 21, 23, 28, 33, 40, 47, 53},  // body
    {13, 14, 15, 16, 18, 20, 22, 26, 32, 38, 44, 50},  // callout
    {12, 12, 12, 13, 15, 17, 19, 23, 27, 33, 38, 44},  // footnote
    {11, 11, 11, 12, 14, 16, 18, 22, 26, 32, 37, 43},  // caption
    {11, 11, 11, 11, 13, 15, 17, 20, 24, 29, 34, 41},  // caption2
}};

}  // namespace

DynamicTypeSize DynamicTypeSizeRange::clamp(DynamicTypeSize size) const {
    return std::clamp(size, lower, upper);
}

Font Font::system(TextStyle style, FontDesign design) {
    Font f;
    f.style = style;
    f.size = pointSize(style, DynamicTypeSize::large);
    f.design = design;
    return f;
}

Font Font::system(double size, FontWeight weight, FontDesign design) {
    Font f;
    f.size = size;
    f.weight = weight;
    f.design = design;
    return f;
}

Font Font::withWeight(FontWeight w) const {
    Font f = *this;
    f.weight = w;
    return f;
}

Font Font::monospacedDigit() const {
    Font f = *this;
    f.monospacedDigits = true;
    return f;
}

double Font::pointSize(DynamicTypeSize category) const {
    return style ? pointSize(*style, category) : size;
}

FontWeight Font::resolvedWeight() const {
    if (weight) return *weight;
    return style == TextStyle::headline ? FontWeight::semibold : FontWeight::regular;
}

double Font::pointSize(TextStyle style, DynamicTypeSize category) {
    return kPointSizes[static_cast<std::size_t>(style)][static_cast<std::size_t>(category)];
}

std::string Font::family(FontDesign design) {
    switch (design) {
        case FontDesign::monospaced:
            return "DejaVu Sans Mono";
        case FontDesign::serif:
            return "DejaVu Serif";
        // No rounded face is installed with the system; the rounded design uses Inter too.
        case FontDesign::rounded:
        case FontDesign::standard:
            break;
    }
    return "Inter";
}

}  // namespace platform::view
