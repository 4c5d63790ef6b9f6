#include "ui/FontPointSize.h"

namespace view = platform::view;

namespace {

bool isKnownStyle(view::TextStyle style) {
    switch (style) {
        case view::TextStyle::largeTitle:
        case view::TextStyle::title:
        case view::TextStyle::title2:
        case view::TextStyle::title3:
        case view::TextStyle::headline:
        case view::TextStyle::subheadline:
        case view::TextStyle::body:
        case view::TextStyle::callout:
        case view::TextStyle::footnote:
        case view::TextStyle::caption:
        case view::TextStyle::caption2:
            return true;
    }
    return false;
}

}  // namespace

float fontPointSize(view::TextStyle style, float step) {
    if (!isKnownStyle(style)) return 0;
    // Exact comparison: the slider moves in whole steps, and anything between
    // them has no column (not-a-number equals none of them).
    for (int column = 0; column <= 6; ++column) {
        if (step == static_cast<float>(column)) {
            const auto category =
                static_cast<view::DynamicTypeSize>(static_cast<int>(view::DynamicTypeSize::xSmall) + column);
            return static_cast<float>(view::Font::pointSize(style, category));
        }
    }
    return 0;
}
