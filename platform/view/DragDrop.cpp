// Drag and drop: sources lifted by a long press, drop targets with delegates.
#include "platform/view/DragDrop.h"

#include <algorithm>

#include "platform/core/MainQueue.h"
#include "platform/view/DrawContext.h"
#include "platform/view/GestureElement.h"
#include "platform/view/LiftedPreview.h"
#include "platform/view/Node.h"
#include "platform/view/Shape.h"
#include "platform/view/ViewGraph.h"

namespace platform::view {

bool ItemProvider::conforms(const std::vector<std::string>& types) const {
    // A URL is also a text.
    return std::any_of(types.begin(), types.end(), [this](const std::string& t) {
        return t == type_ || (t == kTextType && type_ == kURLType);
    });
}

void ItemProvider::loadText(std::function<void(const std::string&)> completion) const {
    core::mainAsync([text = text_, completion = std::move(completion)] { completion(text); });
}

bool DropInfo::hasItemsConforming(const std::vector<std::string>& types) const {
    return std::any_of(providers.begin(), providers.end(),
                       [&](const ItemProvider& p) { return p.conforms(types); });
}

std::vector<ItemProvider> DropInfo::itemProviders(const std::vector<std::string>& types) const {
    std::vector<ItemProvider> out;
    for (const auto& p : providers)
        if (p.conforms(types)) out.push_back(p);
    return out;
}

namespace {

struct DropTargetState {
    Node* node = nullptr;
    std::vector<std::string> types;
    std::shared_ptr<DropDelegate> delegate;
};

class DropTargetElement final : public ModifierElement {
  public:
    DropTargetElement(std::shared_ptr<const Element> content, std::vector<std::string> types,
                      std::shared_ptr<DropDelegate> delegate)
        : ModifierElement(std::move(content)), types_(std::move(types)), delegate_(std::move(delegate)) {}
    void build(Node& node, bool mounting) const override {
        if (mounting) node.setStorage(std::make_unique<Storage>());
        auto& state = *node.storage<Storage>()->state;
        state.node = &node;
        state.types = types_;
        state.delegate = delegate_;  // the latest delegate is the one called
        ModifierElement::build(node, mounting);
    }
    void willUnmount(Node& node) const override { node.storage<Storage>()->state->node = nullptr; }
    std::string typeName() const override { return "OnDrop"; }
    bool laysOutLike(const Element&) const override { return true; }  // as its content
    static std::shared_ptr<DropTargetState> stateOf(const Node& node) {
        return node.storage<Storage>()->state;
    }

  private:
    struct Storage final : NodeStorage {
        std::shared_ptr<DropTargetState> state = std::make_shared<DropTargetState>();
    };
    std::vector<std::string> types_;
    std::shared_ptr<DropDelegate> delegate_;
};

// A node's frame where it will stay: layout frames moved by the scroll views around it, not by
// animated offsets, so targets are found where the views are going.
Rect finalFrame(const Node& node) {
    Rect frame = node.frame();
    for (const Node* n = node.parent(); n; n = n->parent())
        if (n->element().typeName() == "ScrollContent")
            if (auto t = n->element().transform(*n)) frame.origin = t->apply(frame.origin);
    return frame;
}

void collectTargets(const Node& node, Point point, std::shared_ptr<DropTargetState>& found) {
    if (dynamic_cast<const DropTargetElement*>(&node.element()) && finalFrame(node).contains(point))
        found = DropTargetElement::stateOf(node);
    for (const auto& child : node.children())
        if (node.element().showsChild(node, *child)) collectTargets(*child, point, found);
}

struct Session {
    ViewGraph* graph = nullptr;
    ItemProvider provider;
    std::weak_ptr<Node*> source;
    LiftedPreview preview;  // its pointer is where the drag is
    std::weak_ptr<DropTargetState> current;
    std::function<void(bool)> ended;

    DropInfo info(const DropTargetState& target) const {
        const Rect f = finalFrame(*target.node);
        return {{preview.pointer.x - f.minX(), preview.pointer.y - f.minY()}, {provider}};
    }
    void move(Point point) {
        preview.pointer = point;
        std::shared_ptr<DropTargetState> target;
        if (graph->root()) collectTargets(*graph->root(), point, target);
        auto now = current.lock();
        if (now && !now->node) now.reset();
        if (target != now) {
            if (now && now->delegate) now->delegate->dropExited(info(*now));
            current.reset();
            now.reset();
            if (target && target->delegate && info(*target).hasItemsConforming(target->types) &&
                target->delegate->validateDrop(info(*target))) {
                current = target;
                now = target;
                target->delegate->dropEntered(info(*target));
            }
        }
        if (now && now->node && now->delegate) now->delegate->dropUpdated(info(*now));
        graph->requestRedraw();
    }
    void finish(bool drop) {
        auto now = current.lock();
        bool accepted = false;
        if (now && now->node && now->delegate) {
            if (drop)
                accepted = now->delegate->performDrop(info(*now));
            else
                now->delegate->dropExited(info(*now));
        }
        graph->setPointerCapture(nullptr);
        graph->setTopDrawer(nullptr);
        graph->requestRedraw();
        if (ended) ended(accepted);
    }
    // The source as it is drawn now, where the pointer has taken it (a target may have moved
    // the source itself to another place meanwhile).
    void drawPreview(DrawContext& context) const {
        auto self = source.lock();
        if (!self || !*self) return;
        preview.draw(**self, context);
    }
};

class DragSourceElement final : public GestureElement {
  public:
    DragSourceElement(std::shared_ptr<const Element> content, std::function<ItemProvider()> data,
                      std::optional<Shape> previewShape, std::shared_ptr<std::shared_ptr<Node*>> relay,
                      std::function<void(bool)> ended = {})
        : GestureElement(std::move(content), LongPressGesture{dragdrop::kLiftDuration, 10,
                                                              lift(relay, data, previewShape, ended)}),
          relay_(std::move(relay)) {}
    void build(Node& node, bool mounting) const override {
        if (mounting) node.setStorage(std::make_unique<Storage>());
        auto& self = node.storage<Storage>()->self;
        *self = &node;
        *relay_ = self;
        ModifierElement::build(node, mounting);
    }
    void willUnmount(Node& node) const override { *node.storage<Storage>()->self = nullptr; }
    std::string typeName() const override { return "OnDrag"; }
    bool laysOutLike(const Element&) const override { return true; }  // as its content

  private:
    struct Storage final : NodeStorage {
        std::shared_ptr<Node*> self = std::make_shared<Node*>(nullptr);
    };
    static std::function<void(Point)> lift(const std::shared_ptr<std::shared_ptr<Node*>>& relay,
                                           std::function<ItemProvider()> data,
                                           std::optional<Shape> previewShape,
                                           std::function<void(bool)> ended) {
        std::weak_ptr<std::shared_ptr<Node*>> weak = relay;
        return [weak, data, previewShape, ended](Point pointer) {
            auto r = weak.lock();
            if (!r || !*r || !**r) return;
            Node& node = ***r;
            auto session = std::make_shared<Session>();
            session->graph = &node.graph();
            session->provider = data ? data() : ItemProvider();
            session->source = *r;
            session->preview = {node.visualFrame(), pointer, pointer, previewShape};
            session->ended = ended;
            session->graph->setPointerCapture([session](int phase, Point point) {
                if (phase == 0) return session->move(point);
                if (phase == 1) session->move(point);
                session->finish(phase == 1);
            });
            session->graph->setTopDrawer([session](DrawContext& context) { session->drawPreview(context); });
            session->graph->requestRedraw();
        };
    }
    std::shared_ptr<std::shared_ptr<Node*>> relay_;
};

}  // namespace

View View::onDrag(std::function<ItemProvider()> data) const {
    return View(std::make_shared<DragSourceElement>(element_, std::move(data), std::nullopt,
                                                    std::make_shared<std::shared_ptr<Node*>>()));
}

View View::onDrag(std::function<ItemProvider()> data, const Shape& previewShape) const {
    return View(std::make_shared<DragSourceElement>(element_, std::move(data), previewShape,
                                                    std::make_shared<std::shared_ptr<Node*>>()));
}

View View::onDrag(std::function<ItemProvider()> data, const Shape& previewShape,
                  std::function<void(bool accepted)> ended) const {
    return View(std::make_shared<DragSourceElement>(element_, std::move(data), previewShape,
                                                    std::make_shared<std::shared_ptr<Node*>>(),
                                                    std::move(ended)));
}

View View::onDrop(std::vector<std::string> types, std::shared_ptr<DropDelegate> delegate) const {
    return View(std::make_shared<DropTargetElement>(element_, std::move(types), std::move(delegate)));
}

}  // namespace platform::view
