// Transitions of inserted and removed views, and the animation modifier without a watched value.
#include "platform/view/Transition.h"

#include <algorithm>

#include "platform/view/AnimatedValues.h"
#include "platform/view/DrawContext.h"
#include "platform/view/View.h"
#include "platform/view/ViewGraph.h"

namespace platform::view {

namespace {

AnyTransition::Effect merge(AnyTransition::Effect a, const AnyTransition::Effect& b) {
    a.opacity *= b.opacity;
    if (b.scale != 1) {
        a.scale *= b.scale;
        a.anchor = b.anchor;
    }
    a.offset = {a.offset.width + b.offset.width, a.offset.height + b.offset.height};
    if (b.edge) a.edge = b.edge;
    return a;
}

bool isIdentityEffect(const AnyTransition::Effect& e) {
    return e.opacity == 1 && e.scale == 1 && e.offset.width == 0 && e.offset.height == 0 && !e.edge;
}

// The transition's effect at `amount` (0 shown, 1 fully out).
struct Look {
    double opacity = 1;
    Transform transform;
};

Look lookAt(const AnyTransition::Effect& e, double amount, const Rect& frame) {
    Look look;
    look.opacity = 1 + (e.opacity - 1) * amount;
    double dx = e.offset.width * amount, dy = e.offset.height * amount;
    if (e.edge) {
        switch (*e.edge) {
            case Edge::top:
                dy -= frame.height() * amount;
                break;
            case Edge::bottom:
                dy += frame.height() * amount;
                break;
            case Edge::leading:
                dx -= frame.width() * amount;
                break;
            default:
                dx += frame.width() * amount;
                break;
        }
    }
    const double s = 1 + (e.scale - 1) * amount;
    const Point c = e.anchor.in(frame);
    look.transform = {s, 0, 0, s, c.x - s * c.x + dx, c.y - s * c.y + dy};
    return look;
}

// Plays the insertion effect when mounted under an animation and the removal effect when
// removed under one; the stored value is how far out the view is (0 shown, 1 out).
class TransitionElement final : public ModifierElement {
  public:
    TransitionElement(std::shared_ptr<const Element> content, AnyTransition transition)
        : ModifierElement(std::move(content)), transition_(std::move(transition)) {}

    void build(Node& node, bool mounting) const override {
        if (mounting) {
            const auto& animation = Transaction::current().animation;
            if (animation && !isIdentityEffect(transition_.insertion()))
                AnimatedValues::animate(node, {1}, {0}, *animation);
            else
                AnimatedValues::setTarget(node, {0});
        }
        ModifierElement::build(node, mounting);
    }
    bool beginRemoval(Node& node) const override {
        const auto& animation = Transaction::current().animation;
        if (!animation || isIdentityEffect(transition_.removal())) return false;
        const double from = AnimatedValues::presented(node, {0})[0];
        AnimatedValues::animate(node, {from}, {1}, *animation);
        return true;
    }
    bool isLeaving(const Node& node) const override { return AnimatedValues::isAnimating(node); }

    std::optional<Transform> transform(const Node& node) const override {
        Look look = current(node);
        if (look.transform.isIdentity()) return std::nullopt;
        return look.transform;
    }
    void draw(const Node& node, DrawContext& context) const override {
        const double opacity = std::clamp(current(node).opacity, 0.0, 1.0);
        if (opacity <= 0) return;
        if (opacity >= 1) return ModifierElement::draw(node, context);
        cairo_push_group(context.cr);
        ModifierElement::draw(node, context);
        cairo_pop_group_to_source(context.cr);
        cairo_paint_with_alpha(context.cr, opacity);
    }
    const Node* hitTest(const Node& node, Point point) const override {
        if (node.isLeaving()) return nullptr;
        return ModifierElement::hitTest(node, point);
    }
    bool drawsOnlyChildren() const override { return false; }
    std::string typeName() const override { return "Transition"; }

  private:
    Look current(const Node& node) const {
        const double amount = AnimatedValues::presented(node, {0})[0];
        return lookAt(node.isLeaving() ? transition_.removal() : transition_.insertion(), amount,
                      node.frame());
    }
    AnyTransition transition_;
};

// Builds its content under its animation, so every change beneath animates with it.
class ImplicitAnimationElement final : public ModifierElement {
  public:
    ImplicitAnimationElement(std::shared_ptr<const Element> content, std::optional<Animation> animation)
        : ModifierElement(std::move(content)), animation_(std::move(animation)) {}
    void build(Node& node, bool mounting) const override {
        Transaction::with(Transaction{animation_}, [&] { ModifierElement::build(node, mounting); });
    }
    std::string typeName() const override { return "Animation"; }

  private:
    std::optional<Animation> animation_;
};

}  // namespace

AnyTransition AnyTransition::opacity() {
    AnyTransition t;
    t.insertion_.opacity = t.removal_.opacity = 0;
    return t;
}

AnyTransition AnyTransition::scale(double scale, UnitPoint anchor) {
    AnyTransition t;
    t.insertion_.scale = t.removal_.scale = scale;
    t.insertion_.anchor = t.removal_.anchor = anchor;
    return t;
}

AnyTransition AnyTransition::move(Edge edge) {
    AnyTransition t;
    t.insertion_.edge = t.removal_.edge = edge;
    return t;
}

AnyTransition AnyTransition::offset(double x, double y) {
    AnyTransition t;
    t.insertion_.offset = t.removal_.offset = {x, y};
    return t;
}

AnyTransition AnyTransition::asymmetric(const AnyTransition& insertion, const AnyTransition& removal) {
    AnyTransition t;
    t.insertion_ = insertion.insertion_;
    t.removal_ = removal.removal_;
    return t;
}

AnyTransition AnyTransition::combined(const AnyTransition& other) const {
    AnyTransition t;
    t.insertion_ = merge(insertion_, other.insertion_);
    t.removal_ = merge(removal_, other.removal_);
    return t;
}

bool AnyTransition::isIdentity() const {
    return isIdentityEffect(insertion_) && isIdentityEffect(removal_);
}

View View::transition(const AnyTransition& transition) const {
    return View(std::make_shared<TransitionElement>(element_, transition));
}

View View::animation(std::optional<Animation> animation) const {
    return View(std::make_shared<ImplicitAnimationElement>(element_, std::move(animation)));
}

}  // namespace platform::view
