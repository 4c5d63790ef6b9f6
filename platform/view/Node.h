#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/view/Element.h"
#include "platform/view/Transaction.h"

namespace platform::view {

class ViewGraph;
struct KeptSurface;

// Per-kind data a node keeps across renders (a component's state, a text's layout...).
class NodeStorage {
  public:
    virtual ~NodeStorage() = default;
};

// A retained node of the view tree. It lives while its description keeps the same identity
// (kind and key) at its place in the tree and holds what must survive re-renders: view state,
// subscriptions, the laid-out frame.
class Node {
  public:
    Node(ViewGraph& graph, Node* parent, std::string key, std::shared_ptr<const Element> element);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    ViewGraph& graph() const { return graph_; }
    Node* parent() const { return parent_; }
    const std::string& key() const { return key_; }
    const Element& element() const { return *element_; }
    const std::shared_ptr<const Element>& elementPtr() const { return element_; }
    const EnvironmentValues& environment() const { return *environment_; }
    const std::shared_ptr<const EnvironmentValues>& environmentPtr() const { return environment_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    int depth() const { return depth_; }

    // The frame in the root's coordinates, before offsets, rotations and scales.
    const Rect& frame() const { return frame_; }
    void setFrame(const Rect& frame);
    // The frame as drawn: effects of this node and its ancestors applied (bounding box).
    Rect visualFrame() const;
    // The effects of the ancestors and this node, from this node's drawing to the root's.
    Transform transformToRoot() const;
    // Whether the node is shown in the window (see ViewGraph::isShown).
    bool isShown() const;
    // Runs `action` once the node is shown (see ViewGraph::runWhenShown).
    void runWhenShown(std::function<void()> action) const;

    // Reconciles the children with a new list of descriptions.
    void reconcileChildren(const std::vector<std::shared_ptr<const Element>>& elements);
    void reconcileChildren(std::vector<ChildEntry> entries);
    // Gives the node a new description of the same identity and rebuilds its children.
    void update(std::shared_ptr<const Element> element);
    // Re-runs this node's build with its current description (after a state change).
    void rerender();

    // Layout through the node's description. Sizes are kept across layout passes until the
    // node or something below it changes (`layoutChanged`).
    Size sizeThatFits(const ProposedSize& proposal);
    // Something that decides the sizes of this node changed (its description, environment,
    // children, an animation frame): its sizes and those of its ancestors are chosen again.
    void layoutChanged();
    // Places the node through its description. A node placed again at the frame it already
    // has, with nothing at or below it changed since it was last placed, keeps the frames of
    // its subtree as they are (unless its description says otherwise: `Element::keepsPlacement`).
    void place(const Rect& frame);
    // Where this node puts its children changed without any size changing (a scroll request):
    // it and its ancestors are placed again in the next layout pass.
    void placementChanged();

    template <typename T>
    T* storage() const {
        return static_cast<T*>(storage_.get());
    }
    void setStorage(std::unique_ptr<NodeStorage> storage) { storage_ = std::move(storage); }

    // Queues an action to run when the current render pass is over.
    void runAfterRender(std::function<void()> action);

    // Re-render bookkeeping.
    bool isDirty() const { return dirty_; }
    void markDirty(const Transaction& transaction);
    void clearDirty() { dirty_ = false; }
    const Transaction& pendingTransaction() const { return pendingTransaction_; }
    const Transaction& lastTransaction() const { return lastTransaction_; }
    void setLastTransaction(const Transaction& t) { lastTransaction_ = t; }
    int renderCount() const { return renderCount_; }
    void countRender() { ++renderCount_; }

    static std::unique_ptr<Node> mount(ViewGraph& graph, Node* parent, std::string key,
                                       std::shared_ptr<const Element> element);
    // Runs the unmount hooks of this subtree, this node first, and marks it removed: it renders
    // no more and is destroyed once the disappear actions have run.
    void unmountHooks();
    bool isRemoved() const { return removed_; }
    // A child on its way out (a removal transition): drawn, laid out, no more reconciled.
    bool isLeaving() const { return leaving_; }
    // Removes a leaving child once its transition has ended.
    void removeLeavingChild(Node& child);
    // Tells this subtree it is shown again or covered (see Element::visibilityChanged).
    void setSubtreeVisible(bool visible);

    // Retained drawing (see RetainedDrawing.h): when the node's own drawing and its subtree's
    // last changed, counted in the graph's drawing epochs, and where it draws.
    struct Drawing {
        unsigned long long changed = 0;         // its own look, frame or transform
        unsigned long long moved = 0;           // its transform alone, by a translation (a scroll)
        unsigned long long subtreeChanged = 0;  // anything at or below it
        unsigned long long measured = 0;        // when `bounds` was last brought up to date
        bool empty = true;                      // it draws nothing
        bool clearsPixels = false;              // it or a node below clears pixels
        Rect bounds;    // where it draws, in the space it is drawn in (before its transform)
        Rect contents;  // the same in its own space (after its transform)
        std::unique_ptr<KeptSurface> kept;       // its drawing, kept (components)
        std::array<double, 10> lastPlacement{};  // where on the pixel grid it was last drawn
        bool placed = false;
        Point translation;  // its transform's offset, when measured
    };
    Drawing& drawing() const { return drawing_; }
    // The node's own drawing changed (a new look, frame, transform or animation frame): what
    // it showed and what it shows now are repainted, and surfaces that kept it are remade.
    void drawingChanged();
    // Only the node's transform changed, by a translation (scrolled content): the subtree shows
    // what it showed, moved, and the pixels it drew can be moved along (see RetainedDrawing).
    void transformMoved();

  private:
    void updateEnvironment();
    // Notes in this node and its ancestors that something at or below it changed in this epoch.
    void subtreeChanged();

    ViewGraph& graph_;
    Node* parent_;
    std::string key_;
    std::shared_ptr<const Element> element_;
    std::shared_ptr<const EnvironmentValues> environment_;
    std::vector<std::unique_ptr<Node>> children_;
    std::unique_ptr<NodeStorage> storage_;
    Rect frame_;
    mutable Drawing drawing_;
    int depth_ = 0;
    bool dirty_ = false;
    bool removed_ = false;
    bool leaving_ = false;
    int renderCount_ = 0;
    Transaction pendingTransaction_;
    Transaction lastTransaction_;

    struct CacheEntry {
        ProposedSize proposal;
        Size size;
    };
    std::vector<CacheEntry> cache_;
    unsigned long long cachePass_ = 0;         // the layout pass the sizes were last good for
    unsigned long long layoutChanged_ = 0;     // when this node or one below last changed
    unsigned long long placedPass_ = 0;        // the layout pass that last placed it (0: never)
    unsigned long long placementChanged_ = 0;  // when its placement or one below last had to be redone
};

}  // namespace platform::view
