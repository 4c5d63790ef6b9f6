// Grids: tracks of fixed, flexible and adaptive lengths filled in order.
#include "platform/view/Grid.h"

#include <algorithm>
#include <cmath>

#include "platform/view/ForEach.h"
#include "platform/view/Node.h"
#include "platform/view/ViewGraph.h"

namespace platform::view {

namespace {

// One pass: fixed tracks take their length, the others share what is left equally (an
// adaptive one fits as many tracks of its minimum as it can in its share), within their bounds.
GridTracks shareLength(const std::vector<GridItem>& items, double length) {
    GridTracks tracks;
    if (items.empty()) return tracks;
    double remaining = length;
    int shared = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i + 1 < items.size()) remaining -= items[i].spacing;
        if (items[i].size == GridItem::Size::fixed)
            remaining -= items[i].minimum;
        else
            ++shared;
    }
    const double share = shared ? std::max(0.0, remaining) / shared : 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        const double after = i + 1 < items.size() ? item.spacing : 0;
        switch (item.size) {
            case GridItem::Size::fixed:
                tracks.lengths.push_back(item.minimum);
                tracks.spacings.push_back(after);
                break;
            case GridItem::Size::flexible:
                tracks.lengths.push_back(
                    std::clamp(share, item.minimum, std::max(item.minimum, item.maximum)));
                tracks.spacings.push_back(after);
                break;
            case GridItem::Size::adaptive: {
                const int count =
                    std::max(1, int(std::floor((share + item.spacing) / (item.minimum + item.spacing))));
                const double each = std::min(item.maximum, (share - (count - 1) * item.spacing) / count);
                for (int c = 0; c < count; ++c) {
                    tracks.lengths.push_back(std::max(item.minimum, each));
                    tracks.spacings.push_back(c + 1 < count ? item.spacing : after);
                }
                break;
            }
        }
    }
    return tracks;
}

double totalOf(const GridTracks& tracks) {
    double total = 0;
    for (std::size_t i = 0; i < tracks.lengths.size(); ++i) total += tracks.lengths[i] + tracks.spacings[i];
    return total;
}

// The length a grid offered `length` takes: that length, or more when the tracks' minimums
// need more.
double chosenLength(const std::vector<GridItem>& items, double length) {
    return std::max(length, totalOf(shareLength(items, length)));
}

}  // namespace

GridTracks resolveGridTracks(const std::vector<GridItem>& items, double length) {
    // When the minimums need more than the length, the tracks are shared out again at the
    // length the grid then takes.
    return shareLength(items, chosenLength(items, length));
}

namespace {

class GridElement final : public ContainerElement {
  public:
    GridElement(std::vector<GridItem> items, std::vector<std::shared_ptr<const Element>> children,
                bool vertical, double alignment, double spacing)
        : ContainerElement(std::move(children)),
          items_(std::move(items)),
          vertical_(vertical),
          alignment_(alignment),
          spacing_(spacing) {}

    void build(Node& node, bool mounting) const override {
        if (mounting) node.setStorage(std::make_unique<Storage>());
        ContainerElement::build(node, mounting);
    }
    // The grid takes the length offered across its tracks, or the longer one their minimums
    // need; its tracks are those of `resolveGridTracks` for the length offered, which is where
    // it lays them out once placed at the length it took.
    Size sizeThatFits(Node& node, const ProposedSize& p) const override {
        auto length = vertical_ ? p.width : p.height;
        const double across = chosenAcross(node, length && std::isfinite(*length) ? *length : idealLength());
        auto tracks = shareLength(items_, across);
        double along = 0;
        for (double line : lines(node, tracks)) along += line;
        const auto count = lineCount(node, tracks);
        if (count > 1) along += spacing_ * double(count - 1);
        return vertical_ ? Size{across, along} : Size{along, across};
    }
    void place(Node& node, const Rect& frame) const override {
        node.setFrame(frame);
        auto tracks = shareLength(items_, vertical_ ? frame.width() : frame.height());
        if (tracks.lengths.empty()) return;
        const double used = totalOf(tracks);
        const double start = ((vertical_ ? frame.width() : frame.height()) - used) * alignment_;
        auto lineLengths = lines(node, tracks);
        double along = 0;
        const auto& children = node.children();
        for (std::size_t line = 0; line < lineLengths.size(); ++line) {
            double across = start;
            for (std::size_t t = 0; t < tracks.lengths.size(); ++t) {
                const std::size_t index = line * tracks.lengths.size() + t;
                if (index >= children.size()) break;
                Node& child = *children[index];
                const double cell = tracks.lengths[t];
                Size s = child.sizeThatFits(vertical_ ? ProposedSize{cell, std::nullopt}
                                                      : ProposedSize{std::nullopt, cell});
                if (vertical_)
                    child.place({{frame.minX() + across + (cell - s.width) / 2,
                                  frame.minY() + along + (lineLengths[line] - s.height) / 2},
                                 s});
                else
                    child.place({{frame.minX() + along + (lineLengths[line] - s.width) / 2,
                                  frame.minY() + across + (cell - s.height) / 2},
                                 s});
                across += cell + tracks.spacings[t];
            }
            along += lineLengths[line] + spacing_;
        }
    }
    std::string typeName() const override { return vertical_ ? "LazyVGrid" : "LazyHGrid"; }

  private:
    // The lengths the grid took, this layout pass, for lengths offered shorter. A parent that
    // offers the grid the length it took (a stack placing it at its own width) gets the same
    // answer, so the grid keeps one set of tracks.
    struct Storage final : NodeStorage {
        unsigned generation = 0;
        std::vector<std::pair<double, double>> taken;  // offered, taken
    };
    double chosenAcross(Node& node, double offered) const {
        auto* storage = node.storage<Storage>();
        if (storage->generation != node.graph().layoutGeneration()) {
            storage->generation = node.graph().layoutGeneration();
            storage->taken.clear();
        }
        for (const auto& [before, taken] : storage->taken)
            if (std::abs(taken - offered) < 1e-6) return taken;
        const double taken = chosenLength(items_, offered);
        if (taken > offered) storage->taken.emplace_back(offered, taken);
        return taken;
    }
    double idealLength() const {
        double total = 0;
        for (const auto& item : items_) total += item.minimum + item.spacing;
        return total;
    }
    std::size_t lineCount(const Node& node, const GridTracks& tracks) const {
        if (tracks.lengths.empty()) return 0;
        return (node.children().size() + tracks.lengths.size() - 1) / tracks.lengths.size();
    }
    // The length of each row (of a vertical grid) or column: its longest cell.
    std::vector<double> lines(Node& node, const GridTracks& tracks) const {
        std::vector<double> out(lineCount(node, tracks), 0.0);
        for (std::size_t i = 0; i < node.children().size(); ++i) {
            const double cell = tracks.lengths[i % tracks.lengths.size()];
            Size s = node.children()[i]->sizeThatFits(vertical_ ? ProposedSize{cell, std::nullopt}
                                                                : ProposedSize{std::nullopt, cell});
            auto& line = out[i / tracks.lengths.size()];
            line = std::max(line, vertical_ ? s.height : s.width);
        }
        return out;
    }

    std::vector<GridItem> items_;
    bool vertical_;
    double alignment_;
    double spacing_;
};

std::vector<std::shared_ptr<const Element>> elementsOf(const std::vector<View>& views) {
    std::vector<std::shared_ptr<const Element>> out;
    for (const auto& v : views) out.push_back(v.element());
    return out;
}

}  // namespace

View LazyVGrid(std::vector<GridItem> columns, std::vector<View> content, HorizontalAlignment alignment,
               std::optional<double> spacing) {
    const double a = alignment == HorizontalAlignment::leading  ? 0
                     : alignment == HorizontalAlignment::center ? 0.5
                                                                : 1;
    return View(
        std::make_shared<GridElement>(std::move(columns), elementsOf(content), true, a, spacing.value_or(8)));
}

View LazyHGrid(std::vector<GridItem> rows, std::vector<View> content, VerticalAlignment alignment,
               std::optional<double> spacing) {
    const double a = alignment == VerticalAlignment::top      ? 0
                     : alignment == VerticalAlignment::center ? 0.5
                                                              : 1;
    return View(
        std::make_shared<GridElement>(std::move(rows), elementsOf(content), false, a, spacing.value_or(8)));
}

}  // namespace platform::view
