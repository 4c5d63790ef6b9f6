// Lazy cells: views of a scroll view's content built as they come near the visible area.
#include "platform/view/LazyCell.h"

#include <cmath>

#include "platform/view/Node.h"
#include "platform/view/RetainedDrawing.h"
#include "platform/view/ViewGraph.h"
#include "platform/view/VisibleArea.h"

namespace platform::view {

namespace {

// Whether a cell at `frame` is within the visible area's length of it.
bool isNear(const Rect& frame, const Rect& area) {
    const double reach = area.height();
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
            const auto area = scrolling::visibleArea(node);
            if (area && isNear(frame, *area)) buildContent(node, *storage);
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
        std::shared_ptr<Watcher> watcher;
    };
    // Follows the scroll view's visible area: builds the cell as it comes near, lets its kept
    // pixels go once it is far.
    struct Watcher final : scrolling::VisibleAreaWatcher {
        explicit Watcher(Node& node) : node(node) {}
        void visibleAreaChanged(const Rect& area) override {
            auto* storage = node.storage<Storage>();
            if (node.isRemoved() || node.frame().size == Size{}) return;
            const bool near = isNear(node.frame(), area);
            if (!storage->built && near) {
                // Placed at once: a scroll view placing its content tells its watchers last.
                static_cast<const LazyCellElement&>(node.element()).buildContent(node, *storage);
                if (!node.children().empty()) node.children().front()->place(node.frame());
            } else if (storage->built && !near) {
                dropKeptSurfaces(node);
            }
        }
        Node& node;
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
