#include "platform/view/ViewGraph.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/core/MainQueue.h"
#include "platform/view/DrawContext.h"
#include "platform/view/RetainedDrawing.h"

namespace platform::view {

namespace {
// The node above the app's root view, so the root view has an identity like any child.
class RootElement final : public ModifierElement {
  public:
    using ModifierElement::ModifierElement;
    std::string typeName() const override { return "Root"; }
};
double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

ViewGraph::ViewGraph(View root, Size size)
    : retained_(std::make_unique<RetainedDrawing>(*this)),
      rootView_(std::move(root)),
      size_(size),
      environment_(std::make_shared<EnvironmentValues>()) {
    std::weak_ptr<bool> alive = alive_;
    requester_ = [this, alive] {
        core::mainAsync([this, alive] {
            if (alive.lock()) update();
        });
    };
    requestFrame();
}

ViewGraph::~ViewGraph() {
    *alive_ = false;
    // Disappear actions of a graph that goes away still run (subscriptions and timers stop),
    // before the nodes and their state are destroyed.
    if (root_) root_->unmountHooks();
    auto actions = std::move(disappearQueue_);
    for (auto& action : actions) action();
    graveyard_.clear();
    root_.reset();
}

void ViewGraph::setFrameRequester(std::function<void()> requester) {
    requester_ = std::move(requester);
    hostDrivesFrames_ = bool(requester_);
    if (needsUpdate_) {
        frameRequested_ = false;
        requestFrame();
    }
}

void ViewGraph::setSize(Size size) {
    if (size == size_) return;
    size_ = size;
    retained_->damageAll();
    layoutNeeded_ = true;
    placementsKeptSince_ = layoutEpoch();
    needsUpdate_ = true;
    requestFrame();
}

void ViewGraph::setEnvironment(const std::function<void(EnvironmentValues&)>& change) {
    auto copy = std::make_shared<EnvironmentValues>(*environment_);
    change(*copy);
    environment_ = std::move(copy);
    retained_->damageAll();
    rootChanged_ = true;
    needsUpdate_ = true;
    requestFrame();
}

void ViewGraph::setRoot(View root) {
    rootView_ = std::move(root);
    rootChanged_ = true;
    needsUpdate_ = true;
    requestFrame();
}

void ViewGraph::requestFrame() {
    if (frameRequested_ || updating_) return;
    frameRequested_ = true;
    if (requester_) requester_();
}

void ViewGraph::invalidate(Node& node) {
    if (std::find(dirty_.begin(), dirty_.end(), &node) == dirty_.end()) dirty_.push_back(&node);
    needsUpdate_ = true;
    requestFrame();
}

void ViewGraph::forget(Node& node) {
    retained_->forget(node);
    if (!animations_.empty())
        for (auto& a : animations_)
            if (a.node == &node) a.node = nullptr;
    if (!dirty_.empty()) std::erase(dirty_, &node);
    if (!whenShown_.empty())
        std::erase_if(whenShown_, [&](const auto& entry) { return entry.first == &node; });
    if (pressed_ == &node) pressed_ = nullptr;
    if (!leaving_.empty()) std::erase(leaving_, &node);
    if (!presentations_.empty() && std::erase_if(presentations_, [&](const Presentation& p) {
            return p.owner == &node || p.presented == &node;
        }))
        retained_->damageAll();
}

bool ViewGraph::setPresentation(const Node& owner, Node* presented, int level) {
    auto it = std::find_if(presentations_.begin(), presentations_.end(),
                           [&](const Presentation& p) { return p.owner == &owner; });
    // What is presented is drawn over everything, apart from where it sits in the tree.
    if (!presented) {
        if (it != presentations_.end()) {
            presentations_.erase(it);
            retained_->damageAll();
        }
        return true;
    }
    if (it != presentations_.end()) {
        if (it->presented != presented) retained_->damageAll();
        it->presented = presented;
        return true;
    }
    for (const auto& p : presentations_)
        if (p.level == level) return false;
    presentations_.push_back({&owner, presented, level});
    retained_->damageAll();
    return true;
}

const Node* ViewGraph::presentationOf(const Node& owner) const {
    for (const auto& p : presentations_)
        if (p.owner == &owner) return p.presented;
    return nullptr;
}

bool ViewGraph::reservePresentation(const Node& owner, int level) {
    if (!canPresent(owner, level)) return false;
    if (!presentationOf(owner)) {
        std::erase_if(presentations_, [&](const Presentation& p) { return p.owner == &owner; });
        presentations_.push_back({&owner, nullptr, level});
    }
    return true;
}

bool ViewGraph::canPresent(const Node& owner, int level) const {
    for (const auto& p : presentations_)
        if (p.level == level && p.owner != &owner) return false;
    return true;
}

const Node* ViewGraph::hitTest(Point point) const {
    // Presentations cover what is below them: a touch outside their content goes to them.
    for (auto it = presentations_.rbegin(); it != presentations_.rend(); ++it) {
        if (!it->presented || it->presented->isRemoved()) continue;
        const Node* hit = hitTestNode(*it->presented, point);
        return hit ? hit : it->presented;
    }
    return root_ ? hitTestNode(*root_, point) : nullptr;
}

void ViewGraph::leavingStarted(Node& node) {
    leaving_.push_back(&node);
}

void ViewGraph::setPressedNode(const Node* node) {
    if (pressed_ == node) return;
    // Both buttons change their look.
    if (pressed_) const_cast<Node*>(pressed_)->drawingChanged();
    if (node) const_cast<Node*>(node)->drawingChanged();
    pressed_ = node;
    needsUpdate_ = true;
    requestFrame();
}

void ViewGraph::enqueueAppear(std::function<void()> action) {
    appearQueue_.push_back(std::move(action));
}
void ViewGraph::enqueueDisappear(std::function<void()> action) {
    disappearQueue_.push_back(std::move(action));
}
void ViewGraph::requestLayout() {
    layoutNeeded_ = true;
}
void ViewGraph::requestRedraw() {
    retained_->damageAll();
    retained_->dropKeptSurfaces();
    needsUpdate_ = true;
    requestFrame();
}
void ViewGraph::requestRedraw(Node& changed) {
    changed.drawingChanged();
    needsUpdate_ = true;
    requestFrame();
}

void ViewGraph::requestMovedRedraw(Node& moved) {
    moved.transformMoved();
    needsUpdate_ = true;
    requestFrame();
}

void ViewGraph::setTopDrawer(std::function<void(DrawContext&)> drawer) {
    topDrawer_ = std::move(drawer);
    retained_->damageAll();
}

void ViewGraph::update() {
    if (updating_) return;
    updating_ = true;
    frameRequested_ = false;
    needsUpdate_ = false;
    ++frameCount_;
    frameTime_ = core::MainQueue::main().now();
    // Views whose removal transition has ended go now.
    for (std::size_t i = 0; i < leaving_.size();) {
        Node* node = leaving_[i];
        if (node->element().isLeaving(*node) || !node->parent()) {
            ++i;
            continue;
        }
        leaving_.erase(leaving_.begin() + std::ptrdiff_t(i));
        node->parent()->removeLeavingChild(*node);
        layoutNeeded_ = true;
    }

    const auto renderStart = std::chrono::steady_clock::now();
    if (rootChanged_) {
        rootChanged_ = false;
        layoutNeeded_ = true;
        auto element = std::make_shared<RootElement>(rootView_.element());
        if (root_)
            root_->update(element);
        else
            root_ = Node::mount(*this, nullptr, "root", element);
    }
    // Re-render dirty nodes, outermost first; re-rendering a node re-renders its subtree, so a
    // dirty descendant is taken care of on the way.
    while (!dirty_.empty()) {
        auto it = std::min_element(dirty_.begin(), dirty_.end(),
                                   [](const Node* a, const Node* b) { return a->depth() < b->depth(); });
        Node* node = *it;
        dirty_.erase(it);
        if (node->isDirty()) node->rerender();
        layoutNeeded_ = true;
    }
    times_.render = millisecondsSince(renderStart);
    const auto layoutStart = std::chrono::steady_clock::now();
    // What animates shows other values (and sizes) in this frame; a wave repeating out of sight
    // stands still, and the page around it is not laid out for it.
    for (const auto& a : animations_) {
        if (a.owner.expired() || !isShownRunning(a)) continue;
        layoutNeeded_ = true;
        if (a.node) a.node->layoutChanged();
    }
    if (layoutNeeded_ && root_) {
        ++layoutGeneration_;
        ++layoutPass_;
        Size chosen = root_->sizeThatFits({size_.width, size_.height});
        root_->place({{(size_.width - chosen.width) / 2, (size_.height - chosen.height) / 2}, chosen});
        layoutNeeded_ = false;
    }
    times_.layout = millisecondsSince(layoutStart);
    // What animates shows other values in this frame (where it is now placed).
    for (const auto& a : animations_)
        if (a.node && !a.owner.expired() && isShownRunning(a)) a.node->drawingChanged();
    updating_ = false;
    runActions();
    // What waited for its view to come into sight.
    if (!whenShown_.empty()) {
        std::vector<std::function<void()>> due;
        std::erase_if(whenShown_, [&](auto& entry) {
            if (!isShown(*entry.first)) return false;
            due.push_back(std::move(entry.second));
            return true;
        });
        for (auto& action : due) action();
    }
    if (!dirty_.empty() || layoutNeeded_) {
        needsUpdate_ = true;
        requestFrame();
    }
    std::erase_if(animations_,
                  [this](const RunningAnimation& a) { return a.owner.expired() || a.endTime <= frameTime_; });
    if (std::any_of(animations_.begin(), animations_.end(),
                    [this](const RunningAnimation& a) { return isShownRunning(a); }))
        requestAnimationFrame();
}

void ViewGraph::animationStarted(std::weak_ptr<const void> owner, double endTime, Node* node) {
    animations_.push_back({std::move(owner), endTime, node});
    layoutNeeded_ = true;
    if (!updating_) requestAnimationFrame();
}

bool ViewGraph::isAnimating() const {
    for (const auto& a : animations_)
        if (!a.owner.expired() && a.endTime > frameTime_ && isShownRunning(a)) return true;
    return false;
}

bool ViewGraph::isShownRunning(const RunningAnimation& animation) const {
    // An animation that ends runs to its end wherever it is; one that repeats for ever (a
    // wave, a turning wheel) goes on only while it is drawn: shown by every view above it and
    // inside the window (not scrolled away). Its values follow the clock, so it shows the right
    // phase when its view comes back into sight.
    if (!std::isinf(animation.endTime) || !animation.node) return true;
    return isShown(*animation.node);
}

void ViewGraph::runWhenShown(const Node& node, std::function<void()> action) {
    for (auto& entry : whenShown_)
        if (entry.first == &node) {
            entry.second = std::move(action);
            return;
        }
    whenShown_.emplace_back(&node, std::move(action));
}

bool ViewGraph::isShown(const Node& node) const {
    for (const Node* n = &node; n->parent(); n = n->parent())
        if (n->isRemoved() || !n->parent()->element().showsChild(*n->parent(), *n)) return false;
    const Rect drawn = node.visualFrame();
    return drawn.maxX() > 0 && drawn.minX() < size_.width && drawn.maxY() > 0 && drawn.minY() < size_.height;
}

void ViewGraph::requestAnimationFrame() {
    if (hostDrivesFrames_) {
        needsUpdate_ = true;
        requestFrame();
        return;
    }
    if (animationFramePending_) return;
    animationFramePending_ = true;
    // Frames at 60 per second, and one exactly when the earliest animation ends.
    double delay = 1.0 / 60;
    for (const auto& a : animations_)
        if (a.endTime > frameTime_) delay = std::min(delay, a.endTime - frameTime_);
    std::weak_ptr<bool> alive = alive_;
    core::mainAsyncAfter(delay, [this, alive] {
        if (!alive.lock()) return;
        animationFramePending_ = false;
        needsUpdate_ = true;
        update();
    });
}

void ViewGraph::runActions() {
    auto disappear = std::move(disappearQueue_);
    auto appear = std::move(appearQueue_);
    disappearQueue_.clear();
    appearQueue_.clear();
    for (auto& action : disappear) action();
    graveyard_.clear();
    for (auto& action : appear) action();
}

void ViewGraph::draw(cairo_t* cr, double scale) const {
    const auto start = std::chrono::steady_clock::now();
    if (root_) retained_->measure(*root_, drawsOverTheTree());
    paint(cr, scale);
    retained_->finishFrame();
    times_.draw = millisecondsSince(start);
}

void ViewGraph::measureDamage() const {
    // A presentation is drawn over the whole tree, not under the transforms above its place in
    // it: while it changes (a sheet sliding in), everything is drawn anew.
    for (const auto& p : presentations_)
        if (p.presented && !p.presented->isRemoved() &&
            p.presented->drawing().subtreeChanged > p.presented->drawing().measured)
            retained_->damageAll();
    if (root_) retained_->measure(*root_, drawsOverTheTree());
}

bool ViewGraph::drawsOverTheTree() const {
    if (topDrawer_) return true;
    return std::any_of(presentations_.begin(), presentations_.end(),
                       [](const auto& p) { return p.presented && !p.presented->isRemoved(); });
}

bool ViewGraph::needsDrawing() const {
    measureDamage();
    // Changes from now on are measured again by the frame that draws: the damage noted so far
    // stays until it is drawn.
    retained_->finishMeasure();
    return retained_->hasDamage(size_);
}

std::vector<Rect> ViewGraph::drawFrame(cairo_t* cr, double scale) const {
    const auto start = std::chrono::steady_clock::now();
    measureDamage();
    auto drawn = retained_->drawFrame(cr, scale, size_, [&](cairo_t* into) { paint(into, scale); });
    retained_->finishFrame();
    times_.draw = millisecondsSince(start);
    return drawn;
}

std::vector<Rect> ViewGraph::drawKeptFrame(double scale) const {
    const auto start = std::chrono::steady_clock::now();
    measureDamage();
    auto drawn = retained_->drawKeptFrame(scale, size_, [&](cairo_t* into) { paint(into, scale); });
    retained_->finishFrame();
    times_.draw = millisecondsSince(start);
    return drawn;
}

void ViewGraph::paint(cairo_t* cr, double scale) const {
    const auto& env = *environment_;
    auto background = env.colorScheme == ColorScheme::dark ? Color::black() : Color::white();
    auto c = background.resolve(env.colorScheme);
    cairo_save(cr);
    cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha);
    cairo_paint(cr);
    cairo_restore(cr);
    if (!root_) return;
    DrawContext context{cr, scale, retained_.get()};
    drawNode(*root_, context);
    for (const auto& p : presentations_)
        if (p.presented && !p.presented->isRemoved()) drawNode(*p.presented, context);
    if (topDrawer_) topDrawer_(context);
}

}  // namespace platform::view
