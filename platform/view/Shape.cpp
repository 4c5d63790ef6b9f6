#include "platform/view/Shape.h"

#include <algorithm>
#include <cmath>

#include "platform/view/AnimatedValues.h"
#include "platform/view/DrawContext.h"
#include "platform/view/Node.h"
#include "platform/view/Painting.h"
#include "platform/view/RasterCache.h"

namespace platform::view {

namespace {

class ShapeElement final : public Element {
  public:
    struct Look {
        ShapeStyle style = ShapeStyle::foreground();
        std::optional<StrokeStyle> stroke;
        FillStyle fill;
    };
    ShapeElement(std::shared_ptr<const ShapeGeometry> geometry, double from, double to, Look look)
        : geometry_(std::move(geometry)), from_(from), to_(to), look_(std::move(look)) {}

    Size sizeThatFits(Node&, const ProposedSize& p) const override {
        return p.replacingUnspecified({10, 10});
    }

    // Animatable: the trim, a plain fill or stroke colour, the custom shape's data.
    void build(Node& node, bool mounting) const override {
        AnimatedValues::setTarget(node, animatable(node));
        Element::build(node, mounting);
    }

    void draw(const Node& node, DrawContext& context) const override {
        cairo_t* cr = context.cr;
        if (!intersectsClip(cr, node.frame(), look_.stroke ? look_.stroke->lineWidth + 1 : 1)) return;
        const Path p = path(node, node.frame());
        cairo_save(cr);
        if (auto color = shownColor(node))
            setSource(cr, *color, node.environment());
        else
            setSource(cr, look_.style, node.frame(), node.environment());
        // Outlines are rasterised once per size and reused (rings and gauges on every card).
        if (look_.stroke)
            RasterCache::shared().stroke(cr, p, *look_.stroke, look_.fill.antialiased, !context.curvedClip);
        else
            RasterCache::shared().fill(cr, p, look_.fill.eoFill, look_.fill.antialiased, !context.curvedClip);
        cairo_restore(cr);
    }

    bool drawsLike(const Element& previous, const Node& node) const override {
        const auto* old = dynamic_cast<const ShapeElement*>(&previous);
        return old && old->from_ == from_ && old->to_ == to_ && old->look_.style == look_.style &&
               old->look_.stroke == look_.stroke && old->look_.fill == look_.fill &&
               (old->geometry_ == geometry_ ||
                old->geometry_->path(node.frame()) == geometry_->path(node.frame()));
    }

    // The outline may reach past the frame (a custom shape), and a stroke past the outline.
    std::optional<Rect> ownDrawingBounds(const Node& node) const override {
        double margin = 2;
        if (look_.stroke)
            margin +=
                look_.stroke->lineWidth / 2 *
                (look_.stroke->lineJoin == LineJoin::miter ? std::max(look_.stroke->miterLimit, 1.5) : 1.5);
        // The whole outline's control points hold any part of it.
        Rect r = node.frame();
        const Path outline = path(node, node.frame(), false);
        for (const auto& c : outline.commands())
            for (const Point* p : {&c.p1, &c.p2, &c.p3})
                if (c.kind != Path::Command::Kind::close &&
                    (p == &c.p1 || c.kind == Path::Command::Kind::curve))
                    r = r.united({*p, {0, 0}});
        return r.insetBy(-margin, -margin);
    }

    const Node* hitTest(const Node& node, Point point) const override {
        const Path p = path(node, node.frame());
        const bool inside = look_.stroke ? p.strokeContains(point, std::max(look_.stroke->lineWidth, 1.0))
                                         : p.contains(point, look_.fill.eoFill);
        return inside ? &node : nullptr;
    }
    std::string typeName() const override { return geometry_->name(); }
    bool laysOutLike(const Element&) const override { return true; }  // it takes the proposal

    Path path(const Rect& r) const {
        Path p = geometry_->path(r);
        return from_ > 0 || to_ < 1 ? p.trimmed(from_, to_) : p;
    }
    // The outline as shown now, animated values applied.
    Path path(const Node& node, const Rect& r, bool trimmed = true) const {
        const auto target = animatable(node);
        const auto v = AnimatedValues::presented(node, target);
        if (v == target) return trimmed ? path(r) : geometry_->path(r);
        const double from = v[0], to = v[1];
        auto geometry = geometry_;
        const auto data = geometry_->animatableData();
        if (!data.empty() && v.size() >= 2 + data.size()) {
            std::vector<double> shown(v.begin() + 2, v.begin() + 2 + std::ptrdiff_t(data.size()));
            if (auto changed = geometry_->withAnimatableData(shown)) geometry = changed;
        }
        Path p = geometry->path(r);
        return trimmed && (from > 0 || to < 1) ? p.trimmed(std::max(0.0, from), std::min(1.0, to)) : p;
    }

  private:
    const Color* plainColor() const { return std::get_if<Color>(&look_.style.value()); }
    AnimatedValues::Values animatable(const Node& node) const {
        AnimatedValues::Values v{from_, to_};
        for (double d : geometry_->animatableData()) v.push_back(d);
        if (const Color* color = plainColor()) {
            const auto c = color->resolve(node.environment().colorScheme);
            v.insert(v.end(), {c.red, c.green, c.blue, c.alpha});
        }
        return v;
    }
    std::optional<Color> shownColor(const Node& node) const {
        const Color* color = plainColor();
        if (!color || !AnimatedValues::isAnimating(node)) return std::nullopt;
        const auto v = AnimatedValues::presented(node, animatable(node));
        const std::size_t at = v.size() - 4;
        auto unit = [](double x) { return std::clamp(x, 0.0, 1.0); };
        return Color::rgb(unit(v[at]), unit(v[at + 1]), unit(v[at + 2]), unit(v[at + 3]));
    }

    std::shared_ptr<const ShapeGeometry> geometry_;
    double from_, to_;
    Look look_;
};

template <typename F>
class BuiltIn final : public ShapeGeometry {
  public:
    BuiltIn(std::string name, F f) : name_(std::move(name)), f_(std::move(f)) {}
    Path path(const Rect& r) const override { return f_(r); }
    std::string name() const override { return name_; }

  private:
    std::string name_;
    F f_;
};

template <typename F>
Shape builtIn(std::string name, F f) {
    return Shape(std::make_shared<BuiltIn<F>>(std::move(name), std::move(f)));
}

}  // namespace

Shape::Shape(std::shared_ptr<const ShapeGeometry> geometry)
    : View(std::make_shared<ShapeElement>(geometry, 0, 1, ShapeElement::Look{})),
      geometry_(std::move(geometry)) {}

View Shape::fill(const ShapeStyle& style, FillStyle fillStyle) const {
    return View(std::make_shared<ShapeElement>(geometry_, trimFrom_, trimTo_,
                                               ShapeElement::Look{style, std::nullopt, fillStyle}));
}

View Shape::stroke(const ShapeStyle& style, double lineWidth) const {
    StrokeStyle s;
    s.lineWidth = lineWidth;
    return stroke(style, s);
}

View Shape::stroke(const ShapeStyle& style, const StrokeStyle& strokeStyle) const {
    return View(std::make_shared<ShapeElement>(geometry_, trimFrom_, trimTo_,
                                               ShapeElement::Look{style, strokeStyle, {}}));
}

Shape Shape::trim(double from, double to) const {
    Shape s(geometry_);
    s.trimFrom_ = from;
    s.trimTo_ = to;
    static_cast<View&>(s) = View(std::make_shared<ShapeElement>(geometry_, from, to, ShapeElement::Look{}));
    return s;
}

Path Shape::path(const Rect& rect) const {
    Path p = geometry_->path(rect);
    return trimFrom_ > 0 || trimTo_ < 1 ? p.trimmed(trimFrom_, trimTo_) : p;
}

Shape Rectangle() {
    return builtIn("Rectangle", [](const Rect& r) { return Path(r); });
}

Shape RoundedRectangle(double cornerRadius, RoundedCornerStyle style) {
    return builtIn("RoundedRectangle", [cornerRadius, style](const Rect& r) {
        Path p;
        p.addRoundedRect(r, cornerRadius, style);
        return p;
    });
}

Shape Circle() {
    return builtIn("Circle", [](const Rect& r) {
        const double d = std::min(r.width(), r.height());
        Path p;
        p.addEllipse({{r.midX() - d / 2, r.midY() - d / 2}, {d, d}});
        return p;
    });
}

Shape Ellipse() {
    return builtIn("Ellipse", [](const Rect& r) {
        Path p;
        p.addEllipse(r);
        return p;
    });
}

Shape Capsule(RoundedCornerStyle style) {
    return builtIn("Capsule", [style](const Rect& r) {
        Path p;
        p.addRoundedRect(r, std::min(r.width(), r.height()) / 2, style);
        return p;
    });
}

}  // namespace platform::view
