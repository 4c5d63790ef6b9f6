#include "platform/view/Stack.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "platform/view/Node.h"

namespace platform::view {

namespace {

std::vector<std::shared_ptr<const Element>> elementsOf(const std::vector<View>& views) {
    std::vector<std::shared_ptr<const Element>> out;
    out.reserve(views.size());
    for (const auto& v : views) out.push_back(v.element());
    return out;
}

// The length each of a group's children gets when `available` is shared out so that each takes
// at most its ideal length and those that want more take equal shares of what is left: the
// water level over `ideal` and the `rest` of the group's ideals. Infinite when every ideal fits.
double levelAfter(double ideal, std::vector<double> rest, double available) {
    rest.push_back(ideal);
    std::sort(rest.begin(), rest.end());
    double left = available;
    for (std::size_t k = 0; k < rest.size(); ++k) {
        const double level = left / double(rest.size() - k);
        if (rest[k] > level) return level;
        left -= rest[k];
    }
    return std::numeric_limits<double>::infinity();
}

class SpacerElement final : public Element {
  public:
    explicit SpacerElement(double minLength) : minLength_(minLength) {}
    std::optional<double> spacerMinLength() const override { return minLength_; }
    Size sizeThatFits(Node&, const ProposedSize& p) const override {
        auto len = [&](std::optional<double> v) { return v ? std::max(*v, minLength_) : minLength_; };
        return {len(p.width), len(p.height)};
    }
    const Node* hitTest(const Node&, Point) const override { return nullptr; }
    bool drawsOnlyChildren() const override { return true; }  // nothing: it only takes room
    std::string typeName() const override { return "Spacer"; }
    bool laysOutLike(const Element& previous) const override {
        const auto* old = dynamic_cast<const SpacerElement*>(&previous);
        return old && old->minLength_ == minLength_;
    }

  private:
    double minLength_;
};

// Stacks without a spacing of their own put the platform's default between each two children:
// 8 points, except above a text, where the room its line box leaves above its capitals counts
// towards the 8 (the room below its baseline holds the descenders and does not).
class StackElement final : public ContainerElement {
  public:
    StackElement(Axis axis, Alignment alignment, std::optional<double> spacing,
                 std::vector<std::shared_ptr<const Element>> children)
        : ContainerElement(std::move(children)), axis_(axis), alignment_(alignment), spacing_(spacing) {}

    void build(Node& node, bool mounting) const override {
        if (mounting) node.setStorage(std::make_unique<Storage>());
        ContainerElement::build(node, mounting);
    }

    Size sizeThatFits(Node& node, const ProposedSize& proposal) const override {
        auto sizes = allocate(node, proposal);
        double along = 0, cross = 0;
        for (const auto& s : sizes) {
            along += alongOf(s);
            cross = std::max(cross, crossOf(s));
        }
        along += totalSpacing(node);
        const Size size = make(along, cross);
        remember(node, proposal, size);
        return size;
    }

    void place(Node& node, const Rect& frame) const override {
        node.setFrame(frame);
        auto sizes = measuredFor(node, frame.size);
        if (sizes.empty()) sizes = allocate(node, {frame.width(), frame.height()});
        double position = axis_ == Axis::horizontal ? frame.minX() : frame.minY();
        const double crossStart = axis_ == Axis::horizontal ? frame.minY() : frame.minX();
        const double crossLength = axis_ == Axis::horizontal ? frame.height() : frame.width();
        const double fraction = axis_ == Axis::horizontal ? alignment_.yFraction() : alignment_.xFraction();
        const auto& children = node.children();
        for (std::size_t i = 0; i < children.size(); ++i) {
            const Size s = sizes[i];
            const double crossPos = crossStart + (crossLength - crossOf(s)) * fraction;
            Rect r =
                axis_ == Axis::horizontal ? Rect{{position, crossPos}, s} : Rect{{crossPos, position}, s};
            children[i]->place(r);
            if (i + 1 < children.size()) position += alongOf(s) + spacingAfter(node, i);
        }
    }

    const Node* hitTest(const Node& node, Point point) const override {
        return Element::hitTest(node, point);
    }
    std::string typeName() const override { return axis_ == Axis::horizontal ? "HStack" : "VStack"; }
    bool laysOutLike(const Element& previous) const override {
        const auto* old = dynamic_cast<const StackElement*>(&previous);
        return old && old->axis_ == axis_ && old->alignment_ == alignment_ && old->spacing_ == spacing_;
    }

  private:
    // The proposals the stack was last measured at, and the sizes it gave them.
    struct Storage final : NodeStorage {
        std::vector<std::pair<ProposedSize, Size>> measured;
    };
    static void remember(Node& node, const ProposedSize& proposal, Size size) {
        auto* storage = node.storage<Storage>();
        if (!storage) return;
        auto& measured = storage->measured;
        std::erase_if(measured, [&](const auto& m) { return m.first == proposal; });
        if (measured.size() >= 6) measured.erase(measured.begin());
        measured.emplace_back(proposal, size);
    }
    // Placed at the size it gave a proposal (its length left open in a scroll view, or a taller
    // frame than it needs), the stack lays its children out as it measured them for that proposal:
    // the length it was given is no longer to share out anew, which could take a line from a text
    // in a taller child. Empty otherwise.
    std::vector<Size> measuredFor(Node& node, Size size) const {
        const auto* storage = node.storage<Storage>();
        if (!storage) return {};
        // Only a proposal that offered at least the frame's room both ways: a tighter one asked
        // the children to squeeze, which the frame does not.
        auto offered = [](std::optional<double> proposed, double length) {
            return !proposed || *proposed >= length - 0.01;
        };
        for (auto it = storage->measured.rbegin(); it != storage->measured.rend(); ++it) {
            const ProposedSize& p = it->first;
            if (!offered(p.width, size.width) || !offered(p.height, size.height)) continue;
            if (std::abs(alongOf(it->second) - alongOf(size)) > 0.01 ||
                crossOf(it->second) > crossOf(size) + 0.01)
                continue;
            auto sizes = allocate(node, it->first);
            double along = totalSpacing(node), cross = 0;
            for (const auto& s : sizes) {
                along += alongOf(s);
                cross = std::max(cross, crossOf(s));
            }
            if (std::abs(along - alongOf(size)) < 0.01 && cross <= crossOf(size) + 0.01) return sizes;
        }
        return {};
    }

    // The space between child `i` and the next.
    double spacingAfter(const Node& node, std::size_t i) const {
        if (spacing_) return *spacing_;
        if (axis_ == Axis::horizontal) return kDefaultSpacing;
        const Node& below = *node.children()[i + 1];
        const auto room = below.element().roomAboveCapitals(below);
        return room ? std::max(0.0, kDefaultSpacing - *room) : kDefaultSpacing;
    }
    double totalSpacing(const Node& node) const {
        double total = 0;
        for (std::size_t i = 0; i + 1 < node.children().size(); ++i) total += spacingAfter(node, i);
        return total;
    }
    double alongOf(Size s) const { return axis_ == Axis::horizontal ? s.width : s.height; }
    double crossOf(Size s) const { return axis_ == Axis::horizontal ? s.height : s.width; }
    Size make(double along, double cross) const {
        return axis_ == Axis::horizontal ? Size{along, cross} : Size{cross, along};
    }
    ProposedSize propose(std::optional<double> along, std::optional<double> cross) const {
        return axis_ == Axis::horizontal ? ProposedSize{along, cross} : ProposedSize{cross, along};
    }

    // The size of each child for a proposal to the stack.
    std::vector<Size> allocate(Node& node, const ProposedSize& proposal) const {
        const auto& children = node.children();
        const std::size_t n = children.size();
        std::vector<Size> sizes(n);
        const auto along = axis_ == Axis::horizontal ? proposal.width : proposal.height;
        const auto cross = axis_ == Axis::horizontal ? proposal.height : proposal.width;

        auto childSize = [&](std::size_t i, std::optional<double> a) -> Size {
            if (auto minLength = children[i]->element().spacerMinLength()) {
                double len = a ? std::max(*a, *minLength) : *minLength;
                return make(len, 0);
            }
            return children[i]->sizeThatFits(propose(a, cross));
        };

        if (!along) {
            for (std::size_t i = 0; i < n; ++i) sizes[i] = childSize(i, std::nullopt);
            return sizes;
        }
        // An only child has the whole length to itself: there is nothing to share out, so its
        // shortest and longest lengths need not be asked (a text that changes every second, as
        // a clock's, would be laid out for each).
        if (n == 1) {
            sizes[0] = childSize(0, std::max(0.0, *along));
            return sizes;
        }
        // Flexibility: how much a child can grow between its smallest and largest size.
        std::vector<double> minimum(n), flexibility(n), priority(n);
        std::vector<bool> spacer(n);
        for (std::size_t i = 0; i < n; ++i) {
            minimum[i] = alongOf(childSize(i, 0.0));
            flexibility[i] = alongOf(childSize(i, infinity)) - minimum[i];
            priority[i] = children[i]->element().layoutPriority(*children[i]);
            spacer[i] = children[i]->element().spacerMinLength().has_value();
        }
        // Higher priority first; within a priority the views before the spacers, which take
        // what is left; the least flexible first.
        auto sameGroup = [&](std::size_t a, std::size_t b) {
            return priority[a] == priority[b] && spacer[a] == spacer[b];
        };
        std::vector<std::size_t> order(n);
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            if (priority[a] != priority[b]) return priority[a] > priority[b];
            if (spacer[a] != spacer[b]) return !spacer[a];
            return flexibility[a] < flexibility[b];
        });

        // What a child of a lower priority keeps whatever a higher one asks: its length when
        // offered next to nothing. A label's longest word is a floor among its equals, not a
        // claim against a higher priority (offered less, a label breaks inside its words).
        std::vector<double> firm(minimum);
        for (std::size_t i = 0; i < n; ++i)
            if (!spacer[i] && priority[i] < priority[order[0]])
                firm[i] = std::min(minimum[i], alongOf(childSize(i, 1.0)));

        double remaining = *along - totalSpacing(node);
        std::size_t index = 0;
        while (index < n) {
            // One group; the groups after it keep at least their minimum.
            std::size_t end = index;
            while (end < n && sameGroup(order[end], order[index])) ++end;
            double reservedBelow = 0, firmBelow = 0;
            for (std::size_t k = end; k < n; ++k) {
                reservedBelow += minimum[order[k]];
                firmBelow += priority[order[k]] < priority[order[index]] ? firm[order[k]] : minimum[order[k]];
            }
            double available = remaining - reservedBelow;
            // The part of the lower groups' minimum this group may still take.
            double yielding = std::max(0.0, reservedBelow - firmBelow);
            std::size_t count = end - index;
            for (std::size_t k = index; k < end; ++k) {
                const std::size_t i = order[k];
                // An equal share, but never less than the child's minimum (a label's longest
                // word) while the rest of the group keeps room for theirs, nor less than its
                // ideal length where the rest of the group leaves that much: a child that
                // needs less than an equal share hands the difference on, also to one measured
                // before it (a line that may shrink takes its full size beside a shorter one).
                double laterMinimum = 0;
                std::vector<double> rest;
                for (std::size_t j = k + 1; j < end; ++j) {
                    laterMinimum += minimum[order[j]];
                    rest.push_back(minimum[order[j]] + flexibility[order[j]]);
                }
                const double ideal = minimum[i] + flexibility[i];
                const double share =
                    std::max({0.0, available / double(count), std::min(minimum[i], available - laterMinimum),
                              std::min(ideal, levelAfter(ideal, rest, available))});
                sizes[i] = childSize(i, share);
                // Offered less than its ideal length, the child may take what the lower groups yield.
                if (yielding > 0.01 && share < ideal - 0.01) {
                    sizes[i] = childSize(i, share + std::min(yielding, ideal - share));
                    const double extra = std::max(0.0, alongOf(sizes[i]) - share);
                    yielding -= extra;
                    available += extra;
                }
                available -= alongOf(sizes[i]);
                remaining -= alongOf(sizes[i]);
                --count;
            }
            // A child may take less than it was offered (a line that shrinks onto one line
            // rather than break onto two, a size rounded down to the half point): what the group
            // leaves goes to those of its children still short of their ideal length, in order,
            // rather than to the spacers after it.
            for (std::size_t k = index; k < end && available > 0.01; ++k) {
                const std::size_t i = order[k];
                const double taken = alongOf(sizes[i]);
                if (taken >= minimum[i] + flexibility[i] - 0.01) continue;
                const Size grown = childSize(i, taken + available);
                const double gain = alongOf(grown) - taken;
                if (gain <= 0.01 || gain > available + 0.01) continue;
                sizes[i] = grown;
                available -= gain;
                remaining -= gain;
            }
            index = end;
        }
        return sizes;
    }

    Axis axis_;
    Alignment alignment_;
    std::optional<double> spacing_;
};

class ZStackElement final : public ContainerElement {
  public:
    ZStackElement(Alignment alignment, std::vector<std::shared_ptr<const Element>> children)
        : ContainerElement(std::move(children)), alignment_(alignment) {}

    void place(Node& node, const Rect& frame) const override {
        node.setFrame(frame);
        for (const auto& child : node.children()) {
            Size s = child->sizeThatFits({frame.width(), frame.height()});
            child->place({{frame.minX() + (frame.width() - s.width) * alignment_.xFraction(),
                           frame.minY() + (frame.height() - s.height) * alignment_.yFraction()},
                          s});
        }
    }
    std::string typeName() const override { return "ZStack"; }
    bool laysOutLike(const Element& previous) const override {
        const auto* old = dynamic_cast<const ZStackElement*>(&previous);
        return old && old->alignment_ == alignment_;
    }

  private:
    Alignment alignment_;
};

}  // namespace

View VStack(std::vector<View> children) {
    return VStack(HorizontalAlignment::center, std::nullopt, std::move(children));
}
View VStack(HorizontalAlignment alignment, std::vector<View> children) {
    return VStack(alignment, std::nullopt, std::move(children));
}
View VStack(HorizontalAlignment alignment, std::optional<double> spacing, std::vector<View> children) {
    return View(std::make_shared<StackElement>(
        Axis::vertical, Alignment{alignment, VerticalAlignment::center}, spacing, elementsOf(children)));
}

View HStack(std::vector<View> children) {
    return HStack(VerticalAlignment::center, std::nullopt, std::move(children));
}
View HStack(VerticalAlignment alignment, std::vector<View> children) {
    return HStack(alignment, std::nullopt, std::move(children));
}
View HStack(VerticalAlignment alignment, std::optional<double> spacing, std::vector<View> children) {
    return View(std::make_shared<StackElement>(
        Axis::horizontal, Alignment{HorizontalAlignment::center, alignment}, spacing, elementsOf(children)));
}

View ZStack(std::vector<View> children) {
    return ZStack(alignment::center, std::move(children));
}
View ZStack(Alignment alignment, std::vector<View> children) {
    return View(std::make_shared<ZStackElement>(alignment, elementsOf(children)));
}

View Spacer(std::optional<double> minLength) {
    return View(std::make_shared<SpacerElement>(minLength.value_or(kDefaultSpacing)));
}

}  // namespace platform::view
