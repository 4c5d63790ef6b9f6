#include "platform/view/Element.h"

#include <algorithm>
#include <cmath>

#include "platform/view/Component.h"
#include "platform/view/DrawContext.h"
#include "platform/view/Node.h"
#include "platform/view/RetainedDrawing.h"
#include "platform/view/Shape.h"
#include "platform/view/View.h"

namespace platform::view {

Transform Transform::after(const Transform& inner) const {
    // this ∘ inner: first inner, then this.
    return {xx * inner.xx + xy * inner.yx,      yx * inner.xx + yy * inner.yx,
            xx * inner.xy + xy * inner.yy,      yx * inner.xy + yy * inner.yy,
            xx * inner.x0 + xy * inner.y0 + x0, yx * inner.x0 + yy * inner.y0 + y0};
}

Rect Transform::apply(const Rect& r) const {
    if (isIdentity()) return r;
    const Point corners[] = {apply(r.origin), apply(Point{r.maxX(), r.minY()}),
                             apply(Point{r.minX(), r.maxY()}), apply(Point{r.maxX(), r.maxY()})};
    double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const auto& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {{minX, minY}, {maxX - minX, maxY - minY}};
}

std::optional<Transform> Transform::inverted() const {
    const double det = xx * yy - xy * yx;
    if (std::abs(det) < 1e-12) return std::nullopt;
    Transform inv{yy / det, -yx / det, -xy / det, xx / det, 0, 0};
    inv.x0 = -(inv.xx * x0 + inv.xy * y0);
    inv.y0 = -(inv.yx * x0 + inv.yy * y0);
    return inv;
}

void Element::appendEntries(std::vector<ChildEntry>& out, const std::string& key,
                            const std::shared_ptr<const Element>& self) const {
    out.push_back({key, self});
}

void Element::build(Node& node, bool) const {
    if (!node.children().empty()) node.reconcileChildren(std::vector<ChildEntry>{});
}

Size Element::sizeThatFits(Node& node, const ProposedSize& proposal) const {
    Size result;
    for (const auto& child : node.children()) {
        Size s = child->sizeThatFits(proposal);
        result.width = std::max(result.width, s.width);
        result.height = std::max(result.height, s.height);
    }
    return result;
}

void Element::place(Node& node, const Rect& frame) const {
    node.setFrame(frame);
    const auto& children = node.children();
    if (children.size() == 1) {
        children.front()->place(frame);
        return;
    }
    for (const auto& child : children) {
        Size s = child->sizeThatFits({frame.width(), frame.height()});
        child->place(
            {{frame.minX() + (frame.width() - s.width) / 2, frame.minY() + (frame.height() - s.height) / 2},
             s});
    }
}

double Element::layoutPriority(const Node& node) const {
    return node.children().size() == 1
               ? node.children().front()->element().layoutPriority(*node.children().front())
               : 0.0;
}

void Element::draw(const Node& node, DrawContext& context) const {
    for (const Node* child : childrenInDrawingOrder(node)) drawNode(*child, context);
}

const Node* Element::hitTest(const Node& node, Point point) const {
    auto order = childrenInDrawingOrder(node);
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (const Node* hit = hitTestNode(**it, point)) return hit;
    return nullptr;
}

std::string Element::typeName() const {
    return detail::demangle(typeid(*this).name());
}

void ContainerElement::build(Node& node, bool) const {
    node.reconcileChildren(children_);
}

void ModifierElement::build(Node& node, bool) const {
    std::vector<ChildEntry> entries;
    content_->appendEntries(entries, "0", content_);
    if (entries.empty()) {
        // A modifier of the empty view (an absent branch) modifies an empty space.
        static const std::shared_ptr<const Element> nothing =
            Rectangle().fill(Color::clear()).frame(0, 0).element();
        entries.push_back({"0", nothing});
    }
    node.reconcileChildren(std::move(entries));
}

std::optional<double> ModifierElement::roomAboveCapitals(const Node& node) const {
    if (node.children().empty()) return std::nullopt;
    const Node& content = *node.children().front();
    return content.element().roomAboveCapitals(content);
}

std::vector<const Node*> childrenInDrawingOrder(const Node& node) {
    std::vector<const Node*> order;
    order.reserve(node.children().size());
    bool anyZ = false;
    for (const auto& child : node.children()) {
        order.push_back(child.get());
        anyZ = anyZ || child->element().zIndex() != 0;
    }
    if (anyZ)
        std::stable_sort(order.begin(), order.end(), [](const Node* a, const Node* b) {
            return a->element().zIndex() < b->element().zIndex();
        });
    return order;
}

bool intersectsClip(cairo_t* cr, const Rect& rect, double margin) {
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    return rect.maxX() + margin >= x1 && rect.minX() - margin <= x2 && rect.maxY() + margin >= y1 &&
           rect.minY() - margin <= y2;
}

std::optional<Rect> Element::ownDrawingBounds(const Node& node) const {
    if (drawsOnlyChildren()) return std::nullopt;
    return node.frame().insetBy(-2, -2);
}

namespace {
void drawTransformed(const Node& node, DrawContext& context) {
    const Element& element = node.element();
    if (context.retained && element.keepsDrawing() && context.retained->drawKept(node, context)) return;
    element.draw(node, context);
}
}  // namespace

void drawNode(const Node& node, DrawContext& context) {
    // Bounds measured since the last change tell where the subtree draws.
    const auto& d = node.drawing();
    if (d.measured && d.subtreeChanged <= d.measured && (d.empty || !intersectsClip(context.cr, d.bounds, 0)))
        return;
    auto transform = node.element().transform(node);
    if (!transform) {
        drawTransformed(node, context);
        return;
    }
    cairo_save(context.cr);
    cairo_matrix_t m{transform->xx, transform->yx, transform->xy,
                     transform->yy, transform->x0, transform->y0};
    cairo_transform(context.cr, &m);
    drawTransformed(node, context);
    cairo_restore(context.cr);
}

const Node* hitTestNode(const Node& node, Point point) {
    if (auto transform = node.element().transform(node)) {
        auto inverse = transform->inverted();
        if (!inverse) return nullptr;
        point = inverse->apply(point);
    }
    return node.element().hitTest(node, point);
}

}  // namespace platform::view
