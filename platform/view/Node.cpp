#include "platform/view/Node.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "platform/view/RetainedDrawing.h"
#include "platform/view/ViewGraph.h"

namespace platform::view {

Node::Node(ViewGraph& graph, Node* parent, std::string key, std::shared_ptr<const Element> element)
    : graph_(graph),
      parent_(parent),
      key_(std::move(key)),
      element_(std::move(element)),
      depth_(parent ? parent->depth_ + 1 : 0) {}

Node::~Node() {
    children_.clear();
    graph_.forget(*this);
}

std::unique_ptr<Node> Node::mount(ViewGraph& graph, Node* parent, std::string key,
                                  std::shared_ptr<const Element> element) {
    auto node = std::make_unique<Node>(graph, parent, std::move(key), std::move(element));
    node->drawingChanged();
    node->layoutChanged();
    node->updateEnvironment();
    node->element_->didMount(*node);
    node->element_->build(*node, true);
    return node;
}

void Node::unmountHooks() {
    removed_ = true;
    if (dirty_) {
        dirty_ = false;
        graph_.forget(*this);
    }
    element_->willUnmount(*this);
    for (const auto& child : children_) child->unmountHooks();
}

void Node::updateEnvironment() {
    const auto& inherited = parent_ ? parent_->environment_ : graph_.rootEnvironment();
    auto environment = element_->environment(inherited);
    // An equal environment stays the same object, so the views below see at a glance that
    // nothing changed.
    if (environment_ && environment != environment_ && *environment == *environment_) return;
    environment_ = std::move(environment);
}

void Node::update(std::shared_ptr<const Element> element) {
    if (!dirty_ && element->sameAs(*element_)) {
        // The same description in the same environment: the subtree stays as it is.
        const auto& inherited = parent_ ? parent_->environment_ : graph_.rootEnvironment();
        const auto environment = element->environment(inherited);
        if (environment == environment_ || *environment == *environment_) {
            element_ = std::move(element);
            return;
        }
    }
    if (dirty_) {
        // Re-rendered with its parent: the pending re-render is done by this one.
        dirty_ = false;
        graph_.forget(*this);
        lastTransaction_ = pendingTransaction_;
        pendingTransaction_ = {};
    }
    auto previous = std::exchange(element_, std::move(element));
    const auto previousEnvironment = environment_;
    updateEnvironment();
    // A description that lays out as the old one keeps its sizes; its children tell their own
    // changes as they are reconciled.
    if (environment_ != previousEnvironment || !element_->laysOutLike(*previous)) layoutChanged();
    if (!element_->drawsOnlyChildren() &&
        !(environment_ == previousEnvironment && element_->drawsLike(*previous, *this)))
        drawingChanged();
    element_->build(*this, false);
}

void Node::rerender() {
    if (!element_->drawsOnlyChildren()) drawingChanged();
    layoutChanged();
    lastTransaction_ = pendingTransaction_;
    Transaction::with(pendingTransaction_, [this] { element_->build(*this, false); });
    pendingTransaction_ = {};
    dirty_ = false;
}

void Node::markDirty(const Transaction& transaction) {
    if (removed_) return;
    if (transaction.animation) pendingTransaction_ = transaction;
    if (dirty_) return;
    dirty_ = true;
    graph_.invalidate(*this);
}

void Node::reconcileChildren(const std::vector<std::shared_ptr<const Element>>& elements) {
    std::vector<ChildEntry> entries;
    entries.reserve(elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i)
        elements[i]->appendEntries(entries, std::to_string(i), elements[i]);
    reconcileChildren(std::move(entries));
}

void Node::reconcileChildren(std::vector<ChildEntry> entries) {
    graph_.requestLayout();
    std::vector<std::unique_ptr<Node>> old = std::move(children_);
    children_.clear();
    children_.reserve(entries.size());

    auto sameIdentity = [](const Node& node, const ChildEntry& entry) {
        return !node.leaving_ && node.key_ == entry.key &&
               node.element_->structuralKind() == entry.element->structuralKind();
    };
    std::unordered_map<std::string, std::size_t> byKey;
    if (old.size() > 8)
        for (std::size_t i = 0; i < old.size(); ++i)
            if (!old[i]->leaving_) byKey.emplace(old[i]->key_, i);

    std::size_t lastMatched = 0;
    bool reordered = false, added = false;
    for (auto& entry : entries) {
        std::unique_ptr<Node>* match = nullptr;
        if (old.size() > 8) {
            auto it = byKey.find(entry.key);
            if (it != byKey.end() && old[it->second] && sameIdentity(*old[it->second], entry))
                match = &old[it->second];
        } else {
            for (auto& candidate : old)
                if (candidate && sameIdentity(*candidate, entry)) {
                    match = &candidate;
                    break;
                }
        }
        if (match) {
            // Children that change places are drawn in another order: drawn anew.
            const std::size_t index = std::size_t(match - old.data());
            if (index < lastMatched) reordered = true;
            lastMatched = index;
            auto node = std::move(*match);
            node->update(entry.element);
            children_.push_back(std::move(node));
        } else {
            children_.push_back(mount(graph_, this, entry.key, entry.element));
            added = true;
        }
    }
    // Children with a removal transition stay where they were until it ends.
    std::vector<std::pair<std::size_t, std::unique_ptr<Node>>> staying;
    bool removed = false;
    for (std::size_t i = 0; i < old.size(); ++i) {
        auto& node = old[i];
        if (!node) continue;
        removed = true;
        if (node->leaving_ || node->element_->beginRemoval(*node)) {
            if (!node->leaving_) graph_.leavingStarted(*node);
            node->leaving_ = true;
            staying.emplace_back(i, std::move(node));
            continue;
        }
        // What it drew is drawn over.
        drawingChanged();
        node->unmountHooks();
        graph_.bury(std::move(node));
    }
    if (reordered) drawingChanged();
    // Children that came, went or changed places are laid out anew, with this node.
    if (added || removed || reordered) layoutChanged();
    for (auto& [index, node] : staying)
        children_.insert(children_.begin() + std::ptrdiff_t(std::min(index, children_.size())),
                         std::move(node));
}

void Node::removeLeavingChild(Node& child) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end()) return;
    auto node = std::move(*it);
    children_.erase(it);
    drawingChanged();
    layoutChanged();
    node->unmountHooks();
    graph_.bury(std::move(node));
    graph_.requestLayout();
}

void Node::setFrame(const Rect& frame) {
    if (frame == frame_) return;
    frame_ = frame;
    if (!element_->drawsOnlyChildren()) drawingChanged();
}

void Node::layoutChanged() {
    const auto epoch = graph_.layoutEpoch();
    for (Node* n = this; n && n->layoutChanged_ != epoch; n = n->parent_) n->layoutChanged_ = epoch;
}

bool Node::isShown() const {
    return graph_.isShown(*this);
}

void Node::runWhenShown(std::function<void()> action) const {
    graph_.runWhenShown(*this, std::move(action));
}

void Node::drawingChanged() {
    if (removed_) return;
    drawing_.changed = graph_.retainedDrawing().epoch();
    subtreeChanged();
}

void Node::subtreeChanged() {
    const auto epoch = graph_.retainedDrawing().epoch();
    // Up to the root, or to an ancestor already told in this epoch (its own ancestors were too).
    for (Node* n = this; n && n->drawing_.subtreeChanged != epoch; n = n->parent_)
        n->drawing_.subtreeChanged = epoch;
}

void Node::transformMoved() {
    if (removed_) return;
    drawing_.moved = graph_.retainedDrawing().epoch();
    subtreeChanged();
}

void Node::setSubtreeVisible(bool visible) {
    element_->visibilityChanged(*this, visible);
    for (const auto& child : children_)
        if (element_->showsChild(*this, *child)) child->setSubtreeVisible(visible);
}

void Node::runAfterRender(std::function<void()> action) {
    graph_.enqueueAppear(std::move(action));
}

Size Node::sizeThatFits(const ProposedSize& proposal) {
    const auto pass = graph_.layoutPass();
    if (cachePass_ != pass) {
        if (layoutChanged_ > cachePass_) cache_.clear();
        cachePass_ = pass;
    }
    for (const auto& entry : cache_)
        if (entry.proposal == proposal) return entry.size;
    Size size = element_->sizeThatFits(*this, proposal);
    cache_.push_back({proposal, size});
    return size;
}

void Node::place(const Rect& frame) {
    const auto pass = graph_.layoutPass();
    if (placedPass_ && placedPass_ >= graph_.placementsKeptSince() && frame == frame_ &&
        layoutChanged_ <= placedPass_ && placementChanged_ <= placedPass_) {
        // Nothing that decides the frames below changed: they stay as they are.
        placedPass_ = pass;
        return;
    }
    placedPass_ = pass;
    element_->place(*this, frame);
    // A node whose placement depends on more than its frame and its subtree's sizes is placed
    // in every pass, and so are its ancestors, to reach it.
    if (!element_->keepsPlacement()) placementChanged();
}

void Node::placementChanged() {
    const auto epoch = graph_.layoutEpoch();
    for (Node* n = this; n && n->placementChanged_ != epoch; n = n->parent_) n->placementChanged_ = epoch;
}

Transform Node::transformToRoot() const {
    Transform result;
    for (const Node* n = this; n; n = n->parent_) {
        if (auto t = n->element_->transform(*n)) result = t->after(result);
        if (n->element_->drawsAboveTheTree()) break;
    }
    return result;
}

Rect Node::visualFrame() const {
    return transformToRoot().apply(frame_);
}

}  // namespace platform::view
