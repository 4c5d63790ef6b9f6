#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/view/EnvironmentValues.h"
#include "platform/view/Geometry.h"
#include "platform/view/ViewKind.h"

typedef struct _cairo cairo_t;

namespace platform::view {

class Node;
class Element;
struct DrawContext;

// One child of a container after groups and `ForEach` have been expanded: its identity among
// its siblings and its description.
struct ChildEntry {
    std::string key;
    std::shared_ptr<const Element> element;
};

// A 2D affine transform (cairo's layout: x' = xx*x + xy*y + x0, y' = yx*x + yy*y + y0).
struct Transform {
    double xx = 1, yx = 0, xy = 0, yy = 1, x0 = 0, y0 = 0;
    static Transform translation(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }
    // This transform applied after `inner`.
    Transform after(const Transform& inner) const;
    Point apply(Point p) const { return {xx * p.x + xy * p.y + x0, yx * p.x + yy * p.y + y0}; }
    // The bounding box of a rectangle so transformed.
    Rect apply(const Rect& r) const;
    std::optional<Transform> inverted() const;
    bool isIdentity() const { return xx == 1 && yx == 0 && xy == 0 && yy == 1 && x0 == 0 && y0 == 0; }
};

// The immutable description behind a view value. Each kind of view is an Element subclass; the
// retained Node that shows it keeps a pointer to the latest description and asks it to lay out,
// draw and build children. Descriptions of the same kind (see ViewKind) update the same node; a
// different kind replaces the node (and with it all view state below).
class Element {
  public:
    virtual ~Element() = default;

    // The kind of view for identity, worked out once per description (main thread only).
    const ViewKind& structuralKind() const {
        if (kind_.empty()) kind_ = makeKind();
        return kind_;
    }
    // Appends this description to a parent's child list under `key`; groups, `ForEach` and
    // conditional content append their contents instead.
    virtual void appendEntries(std::vector<ChildEntry>& out, const std::string& key,
                               const std::shared_ptr<const Element>& self) const;

    // The environment of this node's subtree.
    virtual std::shared_ptr<const EnvironmentValues> environment(
        const std::shared_ptr<const EnvironmentValues>& inherited) const {
        return inherited;
    }
    // Creates or updates the children. `mounting` is true the first time.
    virtual void build(Node& node, bool mounting) const;
    // Whether this description is the same value as `previous`, the one its node shows: a
    // component whose inputs compare equal. Such a node keeps its subtree as it is.
    virtual bool sameAs(const Element& /*previous*/) const { return false; }
    // Called when the node is created, before its children are built, and when it is removed,
    // before its children are removed. Appear and disappear actions are queued here.
    virtual void didMount(Node&) const {}
    virtual void willUnmount(Node&) const {}
    // Called when the node is about to be removed from its parent. True keeps it in place, drawn
    // but no more reconciled, until `isLeaving` says its removal transition has ended.
    virtual bool beginRemoval(Node&) const { return false; }
    virtual bool isLeaving(const Node&) const { return false; }
    // Called when a covered subtree is shown again (a page revealed by a pop, a tab selected)
    // or covered; appear and disappear actions run again.
    virtual void visibilityChanged(Node&, bool /*visible*/) const {}
    // Whether a child is on show (false for a covered page, an unselected tab); tests look
    // only at what is on show.
    virtual bool showsChild(const Node& /*node*/, const Node& /*child*/) const { return true; }

    // Layout: the size chosen for a proposal, and placing the node at its frame (global points).
    virtual Size sizeThatFits(Node& node, const ProposedSize& proposal) const;
    virtual void place(Node& node, const Rect& frame) const;
    virtual double layoutPriority(const Node& node) const;
    // Whether `place` depends on nothing but the frame, this description, the environment and
    // the sizes and descriptions of the subtree: then a node placed again at the same frame,
    // with nothing below it changed, keeps its subtree's frames without being asked. An element
    // whose placement reads state of its own (a scroll offset, a pager's position, a native
    // widget to move) says false and is placed in every layout pass.
    virtual bool keepsPlacement() const { return true; }
    // Whether, in the same environment and with the same children, this description lays out
    // exactly as `previous` (of the same kind) did: then a new description of the node keeps
    // the sizes and frames chosen for it. Only what the element says true for is kept; a
    // change of environment or of children lays out again in every case.
    virtual bool laysOutLike(const Element& /*previous*/) const { return false; }
    // Spacers report their minimum length; stacks treat them specially.
    virtual std::optional<double> spacerMinLength() const { return std::nullopt; }
    // For the default spacing of stacks: when the view is a text, or shows one at its own frame
    // (through modifiers that keep the frame, or as a component's body), the room between the
    // top of its frame and the top of the text's capitals.
    virtual std::optional<double> roomAboveCapitals(const Node&) const { return std::nullopt; }
    virtual int zIndex() const { return 0; }

    // Drawing in global points; `transform` is the effect (offset, rotation, scale) applied to
    // the node's own drawing and its subtree.
    virtual void draw(const Node& node, DrawContext& context) const;
    virtual std::optional<Transform> transform(const Node&) const { return std::nullopt; }
    // A presentation's content is drawn over the whole tree, not under the transforms above its
    // place in it: the transforms to the root stop at it.
    virtual bool drawsAboveTheTree() const { return false; }

    // Retained drawing (see RetainedDrawing.h). Whether what the node shows is its children's
    // drawing and nothing of its own: no paint, no effect, no transform, children in their
    // order (stacks, padding, frames, environment, components). A new description or a new
    // frame of such a node changes nothing on screen by itself. Modifiers and containers are
    // taken to be such; one that draws, moves or hides anything says false.
    virtual bool drawsOnlyChildren() const { return false; }
    // Whether the node draws (some of) its children as they are and nothing of its own: at most
    // clipped to its frame, no effect, no transform, so what a child draws stays where the
    // child put it (a navigation stack's top page, a pager's pages on screen). Every node that
    // draws only its children does.
    virtual bool drawsChildrenAsTheyAre() const { return drawsOnlyChildren(); }
    // For a node whose transform alone moves its subtree (`Node::transformMoved`: scrolled
    // content): the area the subtree is drawn in, in the space the node is drawn in (the scroll
    // view's frame, which clips it), and a part of it drawn over the subtree that changes with
    // the move (an indicator). Nothing: a move is drawn anew like any other change.
    struct MoveArea {
        Rect clip;
        std::optional<Rect> over;
    };
    virtual std::optional<MoveArea> moveArea(const Node&) const { return std::nullopt; }
    // For an element that draws something itself: whether, in the same environment, it draws
    // exactly what `previous` (of the same kind, shown by `node`) drew. A new description that
    // draws like the old one leaves the screen as it is.
    virtual bool drawsLike(const Element& /*previous*/, const Node& /*node*/) const { return false; }
    // A rectangle holding what the node draws itself (its children aside), in its own space
    // (global points, before its transform); nothing when it draws nothing itself.
    virtual std::optional<Rect> ownDrawingBounds(const Node& node) const;
    // The bounds of the subtree's drawing, from `contents` (the node's own drawing and its
    // children's): effects that spread (shadows, blurs) grow it, clips cut it.
    virtual Rect drawingBounds(const Node&, const Rect& contents) const { return contents; }
    // Whether the node's drawing is kept in a surface once it stops changing (components).
    virtual bool keepsDrawing() const { return false; }
    // Whether the node clears pixels to show what is behind the window's drawing (a native
    // view behind it): a surface that kept its drawing could not clear them.
    virtual bool clearsPixels(const Node&) const { return false; }

    // Hit testing at `point` in global points (already untransformed for this node): the
    // deepest node that takes the touch, or null.
    virtual const Node* hitTest(const Node& node, Point point) const;

    // What the test harness reads: the text a node shows, its accessibility identifier.
    virtual std::optional<std::string> textContent(const Node&) const { return std::nullopt; }
    virtual std::optional<std::string> accessibilityIdentifier() const { return std::nullopt; }
    // A short name of the kind of view, for test queries and diagnostics.
    virtual std::string typeName() const;

  protected:
    // The element's own exact type; a modifier adds the kind of what it modifies, an element
    // whose type shows several kinds adds a discriminator.
    virtual ViewKind makeKind() const { return ViewKind(typeid(*this)); }

  private:
    mutable ViewKind kind_;
};

// An element with a fixed list of child views (stacks, groups of modifiers...).
class ContainerElement : public Element {
  public:
    explicit ContainerElement(std::vector<std::shared_ptr<const Element>> children)
        : children_(std::move(children)) {}
    void build(Node& node, bool mounting) const override;
    bool drawsOnlyChildren() const override { return true; }
    const std::vector<std::shared_ptr<const Element>>& childElements() const { return children_; }

  protected:
    std::vector<std::shared_ptr<const Element>> children_;
};

// An element wrapping one view (every modifier).
class ModifierElement : public Element {
  public:
    explicit ModifierElement(std::shared_ptr<const Element> content) : content_(std::move(content)) {}
    void build(Node& node, bool mounting) const override;
    // The modified view's: a modifier keeps its frame unless it says otherwise.
    std::optional<double> roomAboveCapitals(const Node& node) const override;
    bool drawsOnlyChildren() const override { return true; }
    const std::shared_ptr<const Element>& content() const { return content_; }

  protected:
    ViewKind makeKind() const override {
        return ViewKind(typeid(*this), 0, content_ ? content_->structuralKind() : ViewKind());
    }

    std::shared_ptr<const Element> content_;
};

// The first element of type E down a chain of modifiers, `element` itself first; null when
// the chain holds none.
template <typename E>
const E* findInModifierChain(const Element& element) {
    for (const Element* e = &element; e;) {
        if (const auto* found = dynamic_cast<const E*>(e)) return found;
        const auto* modifier = dynamic_cast<const ModifierElement*>(e);
        e = modifier ? modifier->content().get() : nullptr;
    }
    return nullptr;
}

}  // namespace platform::view
