#pragma once

#include <optional>
#include <vector>

#include "platform/view/Alignment.h"
#include "platform/view/View.h"

namespace platform::view {

// One column of a vertical grid (or row of a horizontal one): a fixed length, a flexible one
// sharing the space left between a minimum and a maximum, or an adaptive one that fits as many
// columns of at least `minimum` as it can in its share.
struct GridItem {
    enum class Size { fixed, flexible, adaptive };
    Size size = Size::flexible;
    double minimum = 10;
    double maximum = infinity;
    double spacing = 8;

    static GridItem fixed(double length, double spacing = 8) {
        return {Size::fixed, length, length, spacing};
    }
    static GridItem flexible(double minimum = 10, double maximum = infinity, double spacing = 8) {
        return {Size::flexible, minimum, maximum, spacing};
    }
    static GridItem adaptive(double minimum, double maximum = infinity, double spacing = 8) {
        return {Size::adaptive, minimum, maximum, spacing};
    }
    bool operator==(const GridItem&) const = default;
};

// The lengths of the tracks (columns or rows) that `items` give in `length` points, with the
// spacing after each track but the last.
struct GridTracks {
    std::vector<double> lengths;
    std::vector<double> spacings;
};
GridTracks resolveGridTracks(const std::vector<GridItem>& items, double length);

// Children in rows of the given columns, each row as tall as its tallest cell.
View LazyVGrid(std::vector<GridItem> columns, std::vector<View> content,
               HorizontalAlignment alignment = HorizontalAlignment::center,
               std::optional<double> spacing = std::nullopt);
// Children in columns of the given rows, each column as wide as its widest cell.
View LazyHGrid(std::vector<GridItem> rows, std::vector<View> content,
               VerticalAlignment alignment = VerticalAlignment::center,
               std::optional<double> spacing = std::nullopt);

}  // namespace platform::view
