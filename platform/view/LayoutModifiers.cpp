// The layout modifiers of View: frame, padding, background and overlay, offset, fixedSize,
// layoutPriority, aspectRatio, zIndex.
#include <algorithm>
#include <cmath>

#include "platform/view/AnimatedValues.h"
#include "platform/view/DrawContext.h"
#include "platform/view/Node.h"
#include "platform/view/Shape.h"
#include "platform/view/View.h"

namespace platform::view {

namespace {

Node& only(const Node& node) {
    return *node.children().front();
}

Rect aligned(const Rect& frame, Size size, Alignment alignment) {
    return {{frame.minX() + (frame.width() - size.width) * alignment.xFraction(),
             frame.minY() + (frame.height() - size.height) * alignment.yFraction()},
            size};
}

// Fixed width and/or height; the content is offered the fixed lengths and aligned inside.
class FrameElement final : public ModifierElement {
  public:
    FrameElement(std::shared_ptr<const Element> content, std::optional<double> width,
                 std::optional<double> height, Alignment alignment)
        : ModifierElement(std::move(content)), width_(width), height_(height), alignment_(alignment) {}

    void build(Node& node, bool mounting) const override {
        AnimatedValues::setTarget(node, lengths());
        ModifierElement::build(node, mounting);
    }
    Size sizeThatFits(Node& node, const ProposedSize& p) const override {
        auto [width, height] = shown(node);
        Size child = only(node).sizeThatFits({width ? width : p.width, height ? height : p.height});
        return {width.value_or(child.width), height.value_or(child.height)};
    }
    void place(Node& node, const Rect& frame) const override {
        node.setFrame(frame);
        auto [width, height] = shown(node);
        Size child =
            only(node).sizeThatFits({width.value_or(frame.width()), height.value_or(frame.height())});
        only(node).place(aligned(frame, child, alignment_));
    }
    std::string typeName() const override { return "Frame"; }
    bool laysOutLike(const Element& previous) const override {
        const auto* old = dynamic_cast<const FrameElement*>(&previous);
        return old && old->width_ == width_ && old->height_ == height_ && old->alignment_ == alignment_;
    }
    std::optional<double> roomAboveCapitals(const Node&) const override { return std::nullopt; }

  private:
    // The fixed lengths as animatable values (an absent length is not a number).
    AnimatedValues::Values lengths() const {
        return {width_.value_or(std::nan("")), height_.value_or(std::nan(""))};
    }
    std::pair<std::optional<double>, std::optional<double>> shown(const Node& node) const {
        auto v = AnimatedValues::presented(node, lengths());
        auto length = [](double x) { return std::isnan(x) ? std::nullopt : std::optional<double>(x); };
        return {width_ ? length(v[0]) : std::nullopt, height_ ? length(v[1]) : std::nullopt};
    }
    std::optional<double> width_, height_;
    Alignment alignment_;
};

// Minimum, ideal and maximum lengths: the proposal is clamped into them; absent bounds follow
// the content.
class FlexibleFrameElement final : public ModifierElement {
  public:
    FlexibleFrameElement(std::shared_ptr<const Element> content, FlexibleFrame f)
        : ModifierElement(std::move(content)), f_(f) {}

    Size sizeThatFits(Node& node, const ProposedSize& p) const override {
        Size child = only(node).sizeThatFits(childProposal(p));
        return {resolve(p.width, f_.minWidth, f_.idealWidth, f_.maxWidth, child.width),
                resolve(p.height, f_.minHeight, f_.idealHeight, f_.maxHeight, child.height)};
    }
    void place(Node& node, const Rect& frame) const override {
        node.setFrame(frame);
        Size child = only(node).sizeThatFits(childProposal({frame.width(), frame.height()}));
        only(node).place(aligned(frame, child, f_.alignment));
    }
    std::string typeName() const override { return "Frame"; }
    bool laysOutLike(const Element& previous) const override {
        const auto* old = dynamic_cast<const FlexibleFrameElement*>(&previous);
        return old && old->f_ == f_;
    }
    std::optional<double> roomAboveCapitals(const Node&) const override { return std::nullopt; }

  private:
    static std::optional<double> clampProposal(std::optional<double> p, std::optional<double> min,
                                               std::optional<double> ideal, std::optional<double> max) {
        if (!p) return ideal ? ideal : p;
        double v = *p;
        if (max) v = std::min(v, *max);
        if (min) v = std::max(v, *min);
        return v;
    }
    ProposedSize childProposal(const ProposedSize& p) const {
        return {clampProposal(p.width, f_.minWidth, f_.idealWidth, f_.maxWidth),
                clampProposal(p.height, f_.minHeight, f_.idealHeight, f_.maxHeight)};
    }
    static double resolve(std::optional<double> p, std::optional<double> min, std::optional<double> ideal,
                          std::optional<double> max, double child) {
        if (!min && !max) return ideal && !p ? *ideal : child;
        double proposed = p ? *p : ideal.value_or(child);
        double low = min.value_or(child), high = max.value_or(child);
        if (!min) low = std::min(low, high);
        if (!max) high = std::max(high, low);
        double v = std::max(low, std::min(proposed, high));
        if (!std::isfinite(v)) v = child;
        return v;
    }
    FlexibleFrame f_;
};

class PaddingElement final : public ModifierElement {
  public:
    PaddingElement(std::shared_ptr<const Element> content, EdgeInsets insets)
        : ModifierElement(std::move(content)), insets_(insets) {}

    Size sizeThatFits(Node& node, const ProposedSize& p) const override {
        const double h = insets_.leading + insets_.trailing, v = insets_.top + insets_.bottom;
        auto shrink = [](std::optional<double> x, double by) -> std::optional<double> {
            if (!x) return x;
            return std::max(0.0, *x - by);
        };
        Size child = only(node).sizeThatFits({shrink(p.width, h), shrink(p.height, v)});
        return {child.width + h, child.height + v};
    }
    void place(Node& node, const Rect& frame) const override {
        node.setFrame(frame);
        only(node).place({{frame.minX() + insets_.leading, frame.minY() + insets_.top},
                          {std::max(0.0, frame.width() - insets_.leading - insets_.trailing),
                           std::max(0.0, frame.height() - insets_.top - insets_.bottom)}});
    }
    std::string typeName() const override { return "Padding"; }
    bool laysOutLike(const Element& previous) const override {
        const auto* old = dynamic_cast<const PaddingElement*>(&previous);
        return old && old->insets_ == insets_;
    }
    std::optional<double> roomAboveCapitals(const Node&) const override { return std::nullopt; }

  private:
    EdgeInsets insets_;
};

// A second view sized by the first (its subject), behind or in front of it.
class SecondaryElement final : public Element {
  public:
    SecondaryElement(std::shared_ptr<const Element> subject, std::shared_ptr<const Element> secondary,
                     Alignment alignment, bool inFront)
        : subject_(std::move(subject)),
          secondary_(std::move(secondary)),
          alignment_(alignment),
          inFront_(inFront) {}

    void build(Node& node, bool) const override {
        std::vector<ChildEntry> entries{{"subject", subject_},
                                        {inFront_ ? "overlay" : "background", secondary_}};
        node.reconcileChildren(std::move(entries));
    }
    Size sizeThatFits(Node& node, const ProposedSize& p) const override {
        return node.children().front()->sizeThatFits(p);
    }
    double layoutPriority(const Node& node) const override {
        return node.children().front()->element().layoutPriority(*node.children().front());
    }
    void place(Node& node, const Rect& frame) const override {
        node.setFrame(frame);
        node.children()[0]->place(frame);
        Node& secondary = *node.children()[1];
        Size s = secondary.sizeThatFits({frame.width(), frame.height()});
        secondary.place(aligned(frame, s, alignment_));
    }
    void draw(const Node& node, DrawContext& context) const override {
        const Node& subject = *node.children()[0];
        const Node& secondary = *node.children()[1];
        if (inFront_) {
            drawNode(subject, context);
            drawNode(secondary, context);
        } else {
            drawNode(secondary, context);
            drawNode(subject, context);
        }
    }
    bool drawsOnlyChildren() const override { return true; }
    const Node* hitTest(const Node& node, Point point) const override {
        const Node& subject = *node.children()[0];
        const Node& secondary = *node.children()[1];
        const Node* first = inFront_ ? &secondary : &subject;
        const Node* second = inFront_ ? &subject : &secondary;
        if (const Node* hit = hitTestNode(*first, point)) return hit;
        return hitTestNode(*second, point);
    }
    std::string typeName() const override { return inFront_ ? "Overlay" : "Background"; }
    std::optional<double> roomAboveCapitals(const Node& node) const override {
        return node.children().front()->element().roomAboveCapitals(*node.children().front());
    }

  protected:
    ViewKind makeKind() const override {
        return ViewKind(typeid(*this), inFront_, subject_->structuralKind());
    }

  private:
    std::shared_ptr<const Element> subject_, secondary_;
    Alignment alignment_;
    bool inFront_;
};

class OffsetElement final : public ModifierElement {
  public:
    OffsetElement(std::shared_ptr<const Element> content, double x, double y)
        : ModifierElement(std::move(content)), x_(x), y_(y) {}
    void build(Node& node, bool mounting) const override {
        AnimatedValues::setTarget(node, {x_, y_});
        ModifierElement::build(node, mounting);
    }
    std::optional<Transform> transform(const Node& node) const override {
        const auto v = AnimatedValues::presented(node, {x_, y_});
        return Transform::translation(v[0], v[1]);
    }
    bool drawsOnlyChildren() const override { return false; }
    bool drawsLike(const Element& previous, const Node&) const override {
        const auto* old = dynamic_cast<const OffsetElement*>(&previous);
        return old && old->x_ == x_ && old->y_ == y_;
    }
    std::string typeName() const override { return "Offset"; }

  private:
    double x_, y_;
};

class FixedSizeElement final : public ModifierElement {
  public:
    FixedSizeElement(std::shared_ptr<const Element> content, bool horizontal, bool vertical)
        : ModifierElement(std::move(content)), horizontal_(horizontal), vertical_(vertical) {}
    Size sizeThatFits(Node& node, const ProposedSize& p) const override {
        return only(node).sizeThatFits(childProposal(p));
    }
    void place(Node& node, const Rect& frame) const override {
        node.setFrame(frame);
        Size child = only(node).sizeThatFits(childProposal({frame.width(), frame.height()}));
        only(node).place(aligned(frame, child, alignment::center));
    }
    std::string typeName() const override { return "FixedSize"; }

  private:
    ProposedSize childProposal(const ProposedSize& p) const {
        return {horizontal_ ? std::nullopt : p.width, vertical_ ? std::nullopt : p.height};
    }
    bool horizontal_, vertical_;
};

class PriorityElement final : public ModifierElement {
  public:
    PriorityElement(std::shared_ptr<const Element> content, double priority)
        : ModifierElement(std::move(content)), priority_(priority) {}
    double layoutPriority(const Node&) const override { return priority_; }
    std::string typeName() const override { return "LayoutPriority"; }

  private:
    double priority_;
};

class ZIndexElement final : public ModifierElement {
  public:
    ZIndexElement(std::shared_ptr<const Element> content, double z)
        : ModifierElement(std::move(content)), z_(z) {}
    int zIndex() const override { return int(std::lround(z_ * 1000)); }
    std::string typeName() const override { return "ZIndex"; }

  private:
    double z_;
};

class AspectRatioElement final : public ModifierElement {
  public:
    AspectRatioElement(std::shared_ptr<const Element> content, std::optional<double> ratio, ContentMode mode)
        : ModifierElement(std::move(content)), ratio_(ratio), mode_(mode) {}

    Size sizeThatFits(Node& node, const ProposedSize& p) const override {
        return only(node).sizeThatFits(target(node, p));
    }
    void place(Node& node, const Rect& frame) const override {
        node.setFrame(frame);
        Size child = only(node).sizeThatFits(target(node, {frame.width(), frame.height()}));
        only(node).place(aligned(frame, child, alignment::center));
    }
    std::string typeName() const override { return "AspectRatio"; }
    std::optional<double> roomAboveCapitals(const Node&) const override { return std::nullopt; }

  private:
    ProposedSize target(Node& node, const ProposedSize& p) const {
        double r = 1;
        if (ratio_) {
            r = *ratio_;
        } else {
            Size ideal = only(node).sizeThatFits({});
            r = ideal.height > 0 ? ideal.width / ideal.height : 1;
        }
        if (!(r > 0) || !std::isfinite(r)) r = 1;
        auto finite = [](std::optional<double> v) { return v && std::isfinite(*v); };
        if (finite(p.width) && finite(p.height)) {
            double w = mode_ == ContentMode::fit ? std::min(*p.width, *p.height * r)
                                                 : std::max(*p.width, *p.height * r);
            return {w, w / r};
        }
        if (finite(p.width)) return {*p.width, *p.width / r};
        if (finite(p.height)) return {*p.height * r, *p.height};
        Size ideal = only(node).sizeThatFits({});
        return {ideal.width, ideal.width / r};
    }
    std::optional<double> ratio_;
    ContentMode mode_;
};

}  // namespace

View View::frame(std::optional<double> width, std::optional<double> height, Alignment alignment) const {
    return View(std::make_shared<FrameElement>(element_, width, height, alignment));
}
View View::frame(const FlexibleFrame& f) const {
    return View(std::make_shared<FlexibleFrameElement>(element_, f));
}
View View::padding(double length) const {
    return padding(Edge::all, length);
}
View View::padding(Edge edges, double length) const {
    EdgeInsets insets{contains(edges, Edge::top) ? length : 0, contains(edges, Edge::leading) ? length : 0,
                      contains(edges, Edge::bottom) ? length : 0,
                      contains(edges, Edge::trailing) ? length : 0};
    return padding(insets);
}
View View::padding(const EdgeInsets& insets) const {
    return View(std::make_shared<PaddingElement>(element_, insets));
}
View View::background(const View& bg, Alignment alignment) const {
    return View(std::make_shared<SecondaryElement>(element_, bg.element(), alignment, false));
}
View View::background(const Color& color) const {
    return background(Rectangle().fill(color));
}
View View::overlay(const View& ov, Alignment alignment) const {
    return View(std::make_shared<SecondaryElement>(element_, ov.element(), alignment, true));
}
View View::overlay(const Color& color) const {
    return overlay(Rectangle().fill(color));
}
View View::offset(double x, double y) const {
    return View(std::make_shared<OffsetElement>(element_, x, y));
}
View View::fixedSize(bool horizontal, bool vertical) const {
    return View(std::make_shared<FixedSizeElement>(element_, horizontal, vertical));
}
View View::layoutPriority(double priority) const {
    return View(std::make_shared<PriorityElement>(element_, priority));
}
View View::aspectRatio(std::optional<double> ratio, ContentMode mode) const {
    return View(std::make_shared<AspectRatioElement>(element_, ratio, mode));
}
View View::zIndex(double value) const {
    return View(std::make_shared<ZIndexElement>(element_, value));
}

}  // namespace platform::view
