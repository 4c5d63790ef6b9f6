#include "platform/view/PointerInput.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/MainQueue.h"
#include "platform/view/DrawContext.h"
#include "platform/view/GestureElement.h"
#include "platform/view/Node.h"
#include "platform/view/ViewGraph.h"

namespace platform::view {

struct PointerInput::Sequence {
    Point start;
    Point last;
    double startTime = 0;
    struct Sample {
        Point point;
        double time;
    };
    std::vector<Sample> samples;
    const Node* tapNode = nullptr;
    const Node* dragNode = nullptr;
    const Node* longPressNode = nullptr;
    // Drags that may begin (the first to qualify wins) and those that run alongside.
    std::vector<const Node*> dragCandidates;
    std::vector<const Node*> simultaneous;
    std::vector<const Node*> simultaneousActive;
    bool dragging = false;
    bool movedTooFar = false;
    bool longPressFired = false;
    bool finished = false;
};

namespace {

const GestureElement* gestureOf(const Node& node) {
    return dynamic_cast<const GestureElement*>(&node.element());
}

double distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

bool contains(const Node* root, const Node* target) {
    if (root == target) return true;
    for (const auto& child : root->children())
        if (contains(child.get(), target)) return true;
    return false;
}

}  // namespace

PointerInput::PointerInput(ViewGraph& graph) : graph_(graph) {}
PointerInput::~PointerInput() {
    if (sequence_) sequence_->finished = true;
}

bool PointerInput::alive(const Node* node) const {
    return node && graph_.root() && contains(graph_.root(), node);
}

void PointerInput::down(Point point) {
    if (sequence_) sequence_->finished = true;
    scrollNode_ = nullptr;  // a press ends any touchpad movement under way
    sequence_ = std::make_shared<Sequence>();
    auto& s = *sequence_;
    s.start = s.last = point;
    s.startTime = core::MainQueue::main().now();
    s.samples.push_back({point, s.startTime});
    if (!graph_.root()) return;
    const Node* hit = graph_.hitTest(point);
    for (const Node* n = hit; n; n = n->parent()) {
        const auto* g = gestureOf(*n);
        if (!g || !n->environment().isEnabled) continue;
        g->pointerDown(*n);
        // A mask that leaves the views inside no gestures forgets what they offered.
        if (g->mask() == GestureMask::gesture || g->mask() == GestureMask::none) {
            s.tapNode = s.longPressNode = nullptr;
            s.dragCandidates.clear();
            s.simultaneous.clear();
        }
        if (g->mask() == GestureMask::subviews || g->mask() == GestureMask::none) continue;
        if (g->tap() && !s.tapNode) s.tapNode = n;
        if (g->drag())
            (g->priority() == GesturePriority::simultaneous ? s.simultaneous : s.dragCandidates).push_back(n);
        if (g->longPress() && !s.longPressNode) s.longPressNode = n;
    }
    // High-priority drags first, the outermost of them first; then the others, innermost first.
    std::vector<const Node*> ordered;
    for (auto it = s.dragCandidates.rbegin(); it != s.dragCandidates.rend(); ++it)
        if (gestureOf(**it)->priority() == GesturePriority::high) ordered.push_back(*it);
    for (const Node* n : s.dragCandidates)
        if (gestureOf(*n)->priority() != GesturePriority::high) ordered.push_back(n);
    s.dragCandidates = std::move(ordered);
    if (s.tapNode && gestureOf(*s.tapNode)->highlightsWhenPressed()) graph_.setPressedNode(s.tapNode);
    if (s.longPressNode) {
        std::weak_ptr<Sequence> weak = sequence_;
        const double duration = gestureOf(*s.longPressNode)->longPress()->minimumDuration;
        core::mainAsyncAfter(duration, [this, weak] {
            auto seq = weak.lock();
            if (!seq || seq->finished || seq->dragging || seq->longPressFired) return;
            if (!alive(seq->longPressNode)) return;
            const auto* g = gestureOf(*seq->longPressNode)->longPress();
            if (distance(seq->last, seq->start) > g->maximumDistance) return;
            seq->longPressFired = true;
            // Held, the button under the finger lets its tap go (a lifted drag source is no
            // longer pressed).
            graph_.setPressedNode(nullptr);
            if (g->ended) g->ended(seq->last);
        });
    }
}

void PointerInput::move(Point point) {
    if (graph_.pointerCapture()) return graph_.pointerCapture()(0, point);
    if (!sequence_ || sequence_->finished) return;
    auto& s = *sequence_;
    s.last = point;
    s.samples.push_back({point, core::MainQueue::main().now()});
    if (s.samples.size() > 8) s.samples.erase(s.samples.begin());
    if (distance(point, s.start) > kTapSlop) {
        s.movedTooFar = true;
        graph_.setPressedNode(nullptr);
    }
    if (!s.dragging) {
        const double dx = std::abs(point.x - s.start.x), dy = std::abs(point.y - s.start.y);
        for (const Node* candidate : s.dragCandidates) {
            if (!alive(candidate)) continue;
            const auto* g = gestureOf(*candidate)->drag();
            if (distance(point, s.start) < g->minimumDistance) continue;
            if (g->axis && (*g->axis == Axis::horizontal ? dx <= dy : dy <= dx)) continue;
            if (!gestureOf(*candidate)->beginsDrag(*candidate, {point.x - s.start.x, point.y - s.start.y}))
                continue;
            s.dragNode = candidate;
            s.dragging = true;
            break;
        }
    }
    if (s.dragging && alive(s.dragNode)) sendDrag(s.dragNode, false, point);
    for (const Node* n : s.simultaneous) {
        if (!alive(n)) continue;
        const bool active = std::find(s.simultaneousActive.begin(), s.simultaneousActive.end(), n) !=
                            s.simultaneousActive.end();
        if (!active && distance(point, s.start) < gestureOf(*n)->drag()->minimumDistance) continue;
        if (!active) s.simultaneousActive.push_back(n);
        sendDrag(n, false, point);
    }
}

void PointerInput::up(Point point) {
    if (auto capture = graph_.pointerCapture()) {
        if (sequence_) sequence_->finished = true;
        graph_.setPressedNode(nullptr);
        return capture(1, point);
    }
    if (!sequence_ || sequence_->finished) return;
    move(point);
    graph_.setPressedNode(nullptr);
    auto& s = *sequence_;
    s.finished = true;
    for (const Node* n : s.simultaneousActive)
        if (alive(n)) sendDrag(n, true, point);
    if (s.dragging) {
        if (alive(s.dragNode)) sendDrag(s.dragNode, true, point);
        return;
    }
    if (s.longPressFired || s.movedTooFar || !s.tapNode || !alive(s.tapNode)) return;
    const auto* tap = gestureOf(*s.tapNode)->tap();
    const double now = core::MainQueue::main().now();
    if (s.tapNode == lastTapNode_ && now - lastTapTime_ <= kDoubleTapInterval) {
        ++tapCount_;
    } else {
        tapCount_ = 1;
    }
    lastTapNode_ = s.tapNode;
    lastTapTime_ = now;
    if (tapCount_ >= tap->count) {
        tapCount_ = 0;
        lastTapNode_ = nullptr;
        if (tap->ended) tap->ended();
    }
}

void PointerInput::cancel() {
    if (auto capture = graph_.pointerCapture()) capture(2, {});
    graph_.setPressedNode(nullptr);
    if (sequence_) sequence_->finished = true;
    sequence_.reset();
}

namespace {

// The innermost enabled node from `hit` to the root whose gesture `wants` takes.
template <typename Wants>
const Node* innermost(const Node* hit, Wants wants) {
    for (const Node* n = hit; n; n = n->parent())
        if (const auto* g = gestureOf(*n); g && wants(*g) && n->environment().isEnabled) return n;
    return nullptr;
}

}  // namespace

bool PointerInput::scroll(Point point, Size delta, ScrollUnit unit) {
    if (!graph_.root()) return false;
    const ScrollInput input{delta, unit, point, false};
    if (unit == ScrollUnit::points && alive(scrollNode_)) {
        ScrollInput more = input;
        more.underWay = true;
        if (const auto* g = gestureOf(*scrollNode_);
            scrollNode_->environment().isEnabled && g->takeScroll(*scrollNode_, more))
            return true;
    }
    for (const Node* n = graph_.hitTest(point); n; n = n->parent()) {
        const auto* g = gestureOf(*n);
        if (!g || !n->environment().isEnabled || !g->takeScroll(*n, input)) continue;
        if (unit == ScrollUnit::points) scrollNode_ = n;
        return true;
    }
    return false;
}

void PointerInput::scrollDecelerate(Size velocity) {
    const Node* node = std::exchange(scrollNode_, nullptr);
    if (alive(node)) gestureOf(*node)->decelerate(*node, velocity);
}

void PointerInput::magnifyBegan(Point center) {
    magnifyNode_ = graph_.root() ? innermost(graph_.hitTest(center),
                                             [](const GestureElement& g) { return g.magnification(); })
                                 : nullptr;
    if (magnifyNode_)
        magnifyCenter_ = {center.x - magnifyNode_->frame().origin.x,
                          center.y - magnifyNode_->frame().origin.y};
    magnification_ = 1;
}

void PointerInput::magnifyChanged(double magnification) {
    if (!alive(magnifyNode_)) return;
    magnification_ = magnification;
    if (const auto* g = gestureOf(*magnifyNode_)->magnification(); g->changed)
        g->changed({magnification, magnifyCenter_});
}

void PointerInput::magnifyEnded() {
    const Node* node = std::exchange(magnifyNode_, nullptr);
    if (!alive(node)) return;
    if (const auto* g = gestureOf(*node)->magnification(); g->ended)
        g->ended({magnification_, magnifyCenter_});
}

void PointerInput::sendDrag(const Node* node, bool ended, Point point) {
    auto& s = *sequence_;
    const auto* g = gestureOf(*node)->drag();
    Point origin = g->coordinateSpace == CoordinateSpace::local ? node->frame().origin : Point{};
    if (!g->coordinateSpaceName.empty())
        for (const Node* n = node; n; n = n->parent())
            if (const auto* space = dynamic_cast<const CoordinateSpaceElement*>(&n->element());
                space && space->name() == g->coordinateSpaceName) {
                origin = n->frame().origin;
                break;
            }
    // Velocity over the recent samples predicts where a fling would end.
    double vx = 0, vy = 0;
    if (s.samples.size() >= 2) {
        const auto& a = s.samples.front();
        const auto& b = s.samples.back();
        const double dt = b.time - a.time;
        if (dt > 0) {
            vx = (b.point.x - a.point.x) / dt;
            vy = (b.point.y - a.point.y) / dt;
        }
    }
    DragGesture::Value value;
    value.location = point - origin;
    value.startLocation = s.start - origin;
    value.translation = {point.x - s.start.x, point.y - s.start.y};
    value.predictedEndTranslation = {value.translation.width + vx * kPredictionTime,
                                     value.translation.height + vy * kPredictionTime};
    value.predictedEndLocation = {value.startLocation.x + value.predictedEndTranslation.width,
                                  value.startLocation.y + value.predictedEndTranslation.height};
    value.time = core::MainQueue::main().now();
    if (ended) {
        if (g->ended) g->ended(value);
    } else if (g->changed) {
        g->changed(value);
    }
}

}  // namespace platform::view
