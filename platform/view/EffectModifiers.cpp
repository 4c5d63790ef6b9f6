// The drawing effects of View: opacity, hidden, clipping and masks, shadow, blur, colour
// inversion, rotation and scale.
#include <algorithm>
#include <cmath>

#include "platform/view/AnimatedValues.h"
#include "platform/view/DrawContext.h"
#include "platform/view/Layer.h"
#include "platform/view/Node.h"
#include "platform/view/Painting.h"
#include "platform/view/Shape.h"
#include "platform/view/View.h"

namespace platform::view {

namespace {

void drawContent(const Node& node, DrawContext& context) {
    for (const Node* child : childrenInDrawingOrder(node)) drawNode(*child, context);
}

// Limits a group to the neighbourhood of the node, so effects work on small surfaces.
void clipAround(cairo_t* cr, const Rect& frame, double margin) {
    cairo_rectangle(cr, frame.minX() - margin, frame.minY() - margin, frame.width() + 2 * margin,
                    frame.height() + 2 * margin);
    cairo_clip(cr);
}

// The whole neighbourhood of the node, whatever the clip: a blur reads the pixels around
// each pixel, also where only part of the area is drawn anew.
void clipToWholeNeighbourhood(cairo_t* cr, const Rect& frame, double margin) {
    cairo_reset_clip(cr);
    clipAround(cr, frame, margin);
}

class OpacityElement final : public ModifierElement {
  public:
    OpacityElement(std::shared_ptr<const Element> content, double opacity)
        : ModifierElement(std::move(content)), opacity_(std::clamp(opacity, 0.0, 1.0)) {}
    void build(Node& node, bool mounting) const override {
        AnimatedValues::setTarget(node, {opacity_});
        ModifierElement::build(node, mounting);
    }
    void draw(const Node& node, DrawContext& context) const override {
        const double opacity = std::clamp(AnimatedValues::presented(node, {opacity_})[0], 0.0, 1.0);
        if (opacity <= 0) return;
        if (opacity >= 1) return drawContent(node, context);
        cairo_push_group(context.cr);
        drawContent(node, context);
        cairo_pop_group_to_source(context.cr);
        cairo_paint_with_alpha(context.cr, opacity);
    }
    bool drawsOnlyChildren() const override { return false; }
    bool drawsLike(const Element& previous, const Node&) const override {
        const auto* old = dynamic_cast<const OpacityElement*>(&previous);
        return old && old->opacity_ == opacity_;
    }
    std::string typeName() const override { return "Opacity"; }
    bool laysOutLike(const Element&) const override { return true; }  // as its content

  private:
    double opacity_;
};

class HiddenElement final : public ModifierElement {
  public:
    using ModifierElement::ModifierElement;
    void draw(const Node&, DrawContext&) const override {}
    const Node* hitTest(const Node&, Point) const override { return nullptr; }
    bool drawsOnlyChildren() const override { return false; }
    bool drawsLike(const Element& previous, const Node&) const override {
        return dynamic_cast<const HiddenElement*>(&previous);
    }
    std::string typeName() const override { return "Hidden"; }
};

class ClipElement final : public ModifierElement {
  public:
    ClipElement(std::shared_ptr<const Element> content, Shape shape)
        : ModifierElement(std::move(content)), shape_(std::move(shape)) {}
    void draw(const Node& node, DrawContext& context) const override {
        cairo_save(context.cr);
        cairo_new_path(context.cr);
        const Path outline = shape_.path(node.frame());
        outline.addTo(context.cr);
        cairo_clip(context.cr);
        DrawContext inside = context;
        for (const auto& c : outline.commands())
            inside.curvedClip = inside.curvedClip || c.kind == Path::Command::Kind::curve;
        drawContent(node, inside);
        cairo_restore(context.cr);
    }
    const Node* hitTest(const Node& node, Point point) const override {
        if (!shape_.path(node.frame()).contains(point)) return nullptr;
        return Element::hitTest(node, point);
    }
    bool drawsOnlyChildren() const override { return false; }
    bool drawsLike(const Element& previous, const Node& node) const override {
        const auto* old = dynamic_cast<const ClipElement*>(&previous);
        return old && old->shape_.path(node.frame()) == shape_.path(node.frame());
    }
    Rect drawingBounds(const Node& node, const Rect& contents) const override {
        return contents.intersection(shape_.path(node.frame()).boundingRect().insetBy(-1, -1));
    }
    std::string typeName() const override { return "Clip"; }

  private:
    Shape shape_;
};

class MaskElement final : public Element {
  public:
    MaskElement(std::shared_ptr<const Element> content, std::shared_ptr<const Element> mask)
        : content_(std::move(content)), mask_(std::move(mask)) {}
    void build(Node& node, bool) const override {
        node.reconcileChildren({{"content", content_}, {"mask", mask_}});
    }
    Size sizeThatFits(Node& node, const ProposedSize& p) const override {
        return node.children()[0]->sizeThatFits(p);
    }
    void place(Node& node, const Rect& frame) const override {
        node.setFrame(frame);
        node.children()[0]->place(frame);
        Node& mask = *node.children()[1];
        Size s = mask.sizeThatFits({frame.width(), frame.height()});
        mask.place({{frame.midX() - s.width / 2, frame.midY() - s.height / 2}, s});
    }
    void draw(const Node& node, DrawContext& context) const override {
        cairo_t* cr = context.cr;
        cairo_save(cr);
        clipAround(cr, node.frame(), 2);
        cairo_push_group(cr);
        drawNode(*node.children()[0], context);
        cairo_pattern_t* content = cairo_pop_group(cr);
        cairo_push_group(cr);
        drawNode(*node.children()[1], context);
        cairo_pattern_t* mask = cairo_pop_group(cr);
        cairo_set_source(cr, content);
        cairo_mask(cr, mask);
        cairo_pattern_destroy(content);
        cairo_pattern_destroy(mask);
        cairo_restore(cr);
    }
    const Node* hitTest(const Node& node, Point point) const override {
        return hitTestNode(*node.children()[0], point);
    }
    bool drawsLike(const Element& previous, const Node&) const override {
        return dynamic_cast<const MaskElement*>(&previous);
    }
    Rect drawingBounds(const Node& node, const Rect& contents) const override {
        return contents.intersection(node.frame().insetBy(-2, -2));
    }
    std::string typeName() const override { return "Mask"; }

  protected:
    ViewKind makeKind() const override { return ViewKind(typeid(*this), 0, content_->structuralKind()); }

  private:
    std::shared_ptr<const Element> content_, mask_;
};

class ShadowElement final : public ModifierElement {
  public:
    ShadowElement(std::shared_ptr<const Element> content, Color color, double radius, double x, double y)
        : ModifierElement(std::move(content)), color_(std::move(color)), radius_(radius), x_(x), y_(y) {}
    void draw(const Node& node, DrawContext& context) const override {
        cairo_t* cr = context.cr;
        cairo_save(cr);
        clipToWholeNeighbourhood(cr, node.frame(), radius_ * 3 + std::abs(x_) + std::abs(y_) + 2);
        cairo_push_group(cr);
        drawContent(node, context);
        cairo_pattern_t* content = cairo_pop_group(cr);
        // The shadow: the content's coverage, blurred and tinted, moved by the offset.
        cairo_push_group(cr);
        cairo_set_source(cr, content);
        cairo_paint(cr);
        cairo_pattern_t* shadow = cairo_pop_group(cr);
        blurGroup(shadow, radius_ * context.scale, true);
        cairo_restore(cr);
        cairo_save(cr);
        clipAround(cr, node.frame(), radius_ * 3 + std::abs(x_) + std::abs(y_) + 2);
        cairo_save(cr);
        cairo_translate(cr, x_, y_);
        setSource(cr, color_, node.environment());
        cairo_mask(cr, shadow);
        cairo_restore(cr);
        cairo_set_source(cr, content);
        cairo_paint(cr);
        cairo_pattern_destroy(shadow);
        cairo_pattern_destroy(content);
        cairo_restore(cr);
    }
    bool drawsOnlyChildren() const override { return false; }
    bool drawsLike(const Element& previous, const Node&) const override {
        const auto* old = dynamic_cast<const ShadowElement*>(&previous);
        return old && old->color_ == color_ && old->radius_ == radius_ && old->x_ == x_ && old->y_ == y_;
    }
    Rect drawingBounds(const Node&, const Rect& contents) const override {
        return contents.united(contents.offsetBy(x_, y_).insetBy(-radius_ * 3 - 2, -radius_ * 3 - 2));
    }
    std::string typeName() const override { return "Shadow"; }

  private:
    Color color_;
    double radius_, x_, y_;
};

class BlurElement final : public ModifierElement {
  public:
    BlurElement(std::shared_ptr<const Element> content, double radius)
        : ModifierElement(std::move(content)), radius_(radius) {}
    void draw(const Node& node, DrawContext& context) const override {
        cairo_t* cr = context.cr;
        cairo_save(cr);
        clipToWholeNeighbourhood(cr, node.frame(), radius_ * 3 + 2);
        cairo_push_group(cr);
        drawContent(node, context);
        cairo_pattern_t* content = cairo_pop_group(cr);
        blurGroup(content, radius_ * context.scale, false);
        cairo_restore(cr);
        cairo_save(cr);
        clipAround(cr, node.frame(), radius_ * 3 + 2);
        cairo_set_source(cr, content);
        cairo_paint(cr);
        cairo_pattern_destroy(content);
        cairo_restore(cr);
    }
    bool drawsOnlyChildren() const override { return false; }
    bool drawsLike(const Element& previous, const Node&) const override {
        const auto* old = dynamic_cast<const BlurElement*>(&previous);
        return old && old->radius_ == radius_;
    }
    Rect drawingBounds(const Node&, const Rect& contents) const override {
        return contents.insetBy(-radius_ * 3 - 2, -radius_ * 3 - 2);
    }
    std::string typeName() const override { return "Blur"; }

  private:
    double radius_;
};

class ColorInvertElement final : public ModifierElement {
  public:
    using ModifierElement::ModifierElement;
    void draw(const Node& node, DrawContext& context) const override {
        cairo_t* cr = context.cr;
        cairo_save(cr);
        clipAround(cr, node.frame(), 1);
        cairo_push_group(cr);
        drawContent(node, context);
        cairo_pattern_t* content = cairo_pop_group(cr);
        invertColors(content);
        cairo_set_source(cr, content);
        cairo_paint(cr);
        cairo_pattern_destroy(content);
        cairo_restore(cr);
    }
    bool drawsOnlyChildren() const override { return false; }
    bool drawsLike(const Element& previous, const Node&) const override {
        return dynamic_cast<const ColorInvertElement*>(&previous);
    }
    Rect drawingBounds(const Node& node, const Rect& contents) const override {
        return contents.intersection(node.frame().insetBy(-1, -1));
    }
    std::string typeName() const override { return "ColorInvert"; }
    bool laysOutLike(const Element&) const override { return true; }  // as its content
};

// Rotation and scale about an anchor of the layout frame.
class GeometryEffectElement final : public ModifierElement {
  public:
    GeometryEffectElement(std::shared_ptr<const Element> content, double angle, double sx, double sy,
                          UnitPoint anchor)
        : ModifierElement(std::move(content)), angle_(angle), sx_(sx), sy_(sy), anchor_(anchor) {}
    void build(Node& node, bool mounting) const override {
        AnimatedValues::setTarget(node, {angle_, sx_, sy_});
        ModifierElement::build(node, mounting);
    }
    std::optional<Transform> transform(const Node& node) const override {
        const Point c = anchor_.in(node.frame());
        const auto v = AnimatedValues::presented(node, {angle_, sx_, sy_});
        const double angle = v[0], sx = v[1], sy = v[2];
        const double cs = std::cos(angle), sn = std::sin(angle);
        // translate(c) · rotate · scale · translate(-c)
        Transform t{cs * sx, sn * sx, -sn * sy, cs * sy, 0, 0};
        t.x0 = c.x - (t.xx * c.x + t.xy * c.y);
        t.y0 = c.y - (t.yx * c.x + t.yy * c.y);
        return t;
    }
    bool drawsOnlyChildren() const override { return false; }
    bool drawsLike(const Element& previous, const Node&) const override {
        const auto* old = dynamic_cast<const GeometryEffectElement*>(&previous);
        return old && old->angle_ == angle_ && old->sx_ == sx_ && old->sy_ == sy_ && old->anchor_ == anchor_;
    }
    std::string typeName() const override { return angle_ != 0 ? "RotationEffect" : "ScaleEffect"; }

  private:
    double angle_, sx_, sy_;
    UnitPoint anchor_;
};

}  // namespace

View View::opacity(double value) const {
    return View(std::make_shared<OpacityElement>(element_, value));
}
View View::hidden() const {
    return View(std::make_shared<HiddenElement>(element_));
}
View View::clipped() const {
    return clipShape(Rectangle());
}
View View::clipShape(const Shape& shape) const {
    return View(std::make_shared<ClipElement>(element_, shape));
}
View View::cornerRadius(double radius) const {
    return clipShape(RoundedRectangle(radius));
}
View View::mask(const View& mask) const {
    return View(std::make_shared<MaskElement>(element_, mask.element()));
}
View View::shadow(const Color& color, double radius, double x, double y) const {
    return View(std::make_shared<ShadowElement>(element_, color, radius, x, y));
}
View View::blur(double radius) const {
    return View(std::make_shared<BlurElement>(element_, radius));
}
View View::colorInvert() const {
    return View(std::make_shared<ColorInvertElement>(element_));
}
View View::rotationEffect(Angle angle, UnitPoint anchor) const {
    return View(std::make_shared<GeometryEffectElement>(element_, angle.radians, 1, 1, anchor));
}
View View::scaleEffect(double scale, UnitPoint anchor) const {
    return scaleEffect(scale, scale, anchor);
}
View View::scaleEffect(double x, double y, UnitPoint anchor) const {
    return View(std::make_shared<GeometryEffectElement>(element_, 0, x, y, anchor));
}

}  // namespace platform::view
