// Lazy cells: views of a scroll view's content built as they come near the visible area.
#include "platform/view/LazyCell.h"

#include <cmath>

#include "platform/core/MainQueue.h"
#include "platform/view/Node.h"
#include "platform/view/RetainedDrawing.h"
#include "platform/view/ViewGraph.h"
#include "platform/view/VisibleArea.h"

namespace platform::view {

namespace {

// Whether a cell at `frame` is within `reach` points of the visible area (above or below it).
bool isWithin(const Rect& frame, const Rect& area, double reach) {
    return frame.maxX() >= area.minX() && frame.minX() <= area.maxX() &&
           frame.maxY() >= area.minY() - reach && frame.minY() <= area.maxY() + reach;
}

void dropKeptSurfaces(const Node& node) {
    node.graph().retainedDrawing().forget(node);
    for (const auto& child : node.children()) dropKeptSurfaces(*child);
}

class LazyCellElement final : public ModifierElement {
  public:
    LazyCellElement(std::shared_ptr<const Element> content, double height)
        : ModifierElement(std::move(content)), height_(height) {}

    void build(Node& node, bool mounting) const override {
        if (mounting) {
            auto storage = std::make_unique<Storage>();
            storage->watcher = std::make_shared<Watcher>(node);
            node.setStorage(std::move(storage));
        }
        auto* storage = node.storage<Storage>();
        if (!storage->watching) {
            // Placed for the first time, or outside any scroll view: built at once.
            if (!storage->built && !scrolling::watchVisibleArea(node, storage->watcher))
                storage->built = true;
            storage->watching = true;
        }
        if (storage->built)
            ModifierElement::build(node, mounting);
        else if (!node.children().empty())
            node.reconcileChildren(std::vector<ChildEntry>{});
    }
    Size sizeThatFits(Node& node, const ProposedSize& p) const override {
        if (node.storage<Storage>()->built) return ModifierElement::sizeThatFits(node, p);
        return {p.width && std::isfinite(*p.width) ? *p.width : 0, height_};
    }
    void place(Node& node, const Rect& frame) const override {
        node.setFrame(frame);
        auto* storage = node.storage<Storage>();
        if (!storage->built) {
            // Only a cell on show is built as it is placed; the ones within reach ahead of the
            // visible area are the watcher's to build, one a layout pass, so that the frame a
            // page first shows in lays out and measures only what it draws.
            const auto area = scrolling::visibleArea(node);
            if (area && isWithin(frame, *area, area->height())) {
                storage->near = true;
                if (isWithin(frame, *area, 0)) buildContent(node, *storage);
            }
        }
        if (storage->built) ModifierElement::place(node, frame);
    }
    std::string typeName() const override { return "LazyCell"; }
    bool laysOutLike(const Element& previous) const override {
        return static_cast<const LazyCellElement&>(previous).height_ == height_;
    }

  private:
    struct Watcher;
    struct Storage final : NodeStorage {
        bool built = false;
        bool watching = false;
        bool near = false;  // within reach of the visible area, as last told
        std::shared_ptr<Watcher> watcher;
    };
    // Follows the scroll view's visible area: builds the cell as it comes near, lets its kept
    // pixels go once it is far.
    // While the content moves, one cell a layout pass is built ahead of the visible area, so
    // that the frames stay short; a cell that comes into view is built at once. One left for a
    // later pass asks for it.
    struct Watcher final : scrolling::VisibleAreaWatcher, std::enable_shared_from_this<Watcher> {
        explicit Watcher(Node& node) : node(node) {}
        void visibleAreaChanged(const Rect& area, bool placing) override {
            auto* storage = node.storage<Storage>();
            if (node.isRemoved() || node.frame().size == Size{}) return;
            const bool near = isWithin(node.frame(), area, area.height());
            const bool left = storage->near && !near;
            storage->near = near;
            if (!storage->built && near) {
                if (!isWithin(node.frame(), area, 0) && !(placing && takePassBuild(node.graph()))) {
                    askForLaterPass();
                    return;
                }
                // Placed at once: a scroll view placing its content tells its watchers last.
                static_cast<const LazyCellElement&>(node.element()).buildContent(node, *storage);
                if (!node.children().empty()) node.children().front()->place(node.frame());
            } else if (storage->built && left) {
                dropKeptSurfaces(node);
            }
        }
        // Whether a cell ahead of the visible area may be built in this layout pass of `graph`.
        static bool takePassBuild(const ViewGraph& graph) {
            static const ViewGraph* lastGraph = nullptr;
            static unsigned long long lastPass = 0;
            if (lastGraph == &graph && lastPass == graph.layoutPass()) return false;
            lastGraph = &graph;
            lastPass = graph.layoutPass();
            return true;
        }
        // A layout pass to come tells the watchers again (asked after the one under way).
        void askForLaterPass() {
            if (asked) return;
            asked = true;
            core::mainAsync([weak = weak_from_this()] {
                auto self = weak.lock();
                if (!self) return;
                self->asked = false;
                if (self->node.isRemoved()) return;
                self->node.placementChanged();
                self->node.graph().requestLayout();
                self->node.graph().requestRedraw(self->node);
            });
        }
        Node& node;
        bool asked = false;
    };
    // Builds the content of a cell that has come near.
    void buildContent(Node& node, Storage& storage) const {
        storage.built = true;
        ModifierElement::build(node, false);
    }

    double height_;
};

}  // namespace

View LazyCell(double height, View content) {
    return View(std::make_shared<LazyCellElement>(content.element(), height));
}

}  // namespace platform::view
