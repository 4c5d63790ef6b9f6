// Scroll views: content moved by a drag, clipped to the view; pull to refresh.
#include "platform/view/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/MainQueue.h"
#include "platform/view/DrawContext.h"
#include "platform/view/GestureElement.h"
#include "platform/view/Node.h"
#include "platform/view/Stack.h"
#include "platform/view/ViewGraph.h"
#include "platform/view/VisibleArea.h"

namespace platform::view {

namespace {

struct RefreshActionKey {
    using Value = std::function<void()>;
    static Value defaultValue() { return {}; }
};

struct ScrollRequest {
    std::string identity;
    std::optional<UnitPoint> anchor;
};

// The content carrying on after the touchpad's fingers left, slowing down.
struct Fling {
    double start = 0;
    Point from;
    Size velocity;  // points a second, at the start
    double duration = 0;
};

struct ScrollState {
    Node* node = nullptr;
    std::optional<ScrollRequest> request;  // a scroll to a view, made at the next layout
    Point offset;
    Point dragStart;
    bool dragging = false;
    Size viewport, content;
    bool horizontal = false, vertical = true;
    bool showsIndicators = true;
    bool indicatorShown = false;  // as the content's last move left it (see moveArea)
    std::optional<Fling> fling;
    std::shared_ptr<int> flingToken;  // alive while the fling runs (the graph's animation)
    // Where the view is in the tree, and the page's kept offsets (see KeptOffsets).
    std::string place;
    std::shared_ptr<scrolling::KeptOffsets> kept;
    std::optional<Point> restoring;  // a kept offset, reached as the content grows
    std::vector<std::weak_ptr<scrolling::VisibleAreaWatcher>> watchers;

    // The content in view, in the frames' coordinates.
    Rect visibleArea() const {
        const Rect frame = node ? node->frame() : Rect{};
        return {{frame.minX() + offset.x, frame.minY() + offset.y}, viewport};
    }
    // Tells the watchers that are still there; one told may start watching (a cell built).
    void tellWatchers(bool placing) {
        std::erase_if(watchers, [](const auto& w) { return w.expired(); });
        if (watchers.empty()) return;
        const Rect area = visibleArea();
        for (const auto& weak : std::vector(watchers))
            if (auto watcher = weak.lock()) watcher->visibleAreaChanged(area, placing);
    }

    // The person moved the content: a kept offset follows it; one being taken up again is let go.
    void movedByUser() {
        restoring.reset();
        if (kept) kept->update(place, offset);
    }

    void stopFling() {
        fling.reset();
        flingToken.reset();
    }
};

// Scrolling slows down as the platform's does: the speed falls to 0.998 of itself every
// millisecond, so a fling travels about half a second's worth of its starting speed.
constexpr double kDecelerationRate = 0.998;
const double kDeceleration = -1000 * std::log(kDecelerationRate);  // per second
// A fling ends once less than this is left to travel, in points.
constexpr double kFlingRest = 0.5;

// The indicator shown while a finger scrolls: a bar this wide, this far from the right edge.
constexpr double kIndicatorWidth = 3;
constexpr double kIndicatorInset = 2;

// Past an end the content follows the finger at half speed.
double resisted(double value, double low, double high) {
    if (value < low) return low - (low - value) * 0.5;
    if (value > high) return high + (value - high) * 0.5;
    return value;
}

double maxOffset(double content, double viewport) {
    return std::max(0.0, content - viewport);
}

const Node* findNamed(const Node& node, const std::string& identity) {
    for (const auto& child : node.children()) {
        if (child->isRemoved() || child->isLeaving()) continue;
        if (scrolling::keyNames(child->key(), identity)) return child.get();
        if (const Node* found = findNamed(*child, identity)) return found;
    }
    return nullptr;
}

// The offset along one axis that shows a span of the content (`start`, `length`) in a viewport
// starting at `current`: its anchor point on the viewport's, or else the least move.
double offsetShowing(double start, double length, double viewport, double current,
                     std::optional<double> anchor) {
    if (anchor) return start + *anchor * length - *anchor * viewport;
    if (start + length > current + viewport) current = start + length - viewport;
    if (start < current) current = start;
    return current;
}

ScrollState& stateOfScrollView(const Node& node);

// The content moved (and the indicator with it): both are drawn anew in the scroll view's area
// (see ScrollContentElement::moveArea), and the views that follow what is on show are told.
void scrolled(Node& scrollView) {
    if (!scrollView.children().empty()) scrollView.graph().requestMovedRedraw(*scrollView.children()[0]);
    stateOfScrollView(scrollView).tellWatchers(false);
}

// The content, moved by the offset.
class ScrollContentElement final : public ModifierElement {
  public:
    ScrollContentElement(std::shared_ptr<const Element> content, std::shared_ptr<ScrollState> state)
        : ModifierElement(std::move(content)), state_(std::move(state)) {}
    // At whole points: the content stays on the pixel grid wherever a wheel or a touchpad leaves
    // it, and the pixels of a scroll move as they are (see RetainedDrawing).
    std::optional<Transform> transform(const Node&) const override {
        const double x = std::round(state_->offset.x), y = std::round(state_->offset.y);
        if (x == 0 && y == 0) return std::nullopt;
        return Transform::translation(-x, -y);
    }
    bool drawsOnlyChildren() const override { return false; }
    // Moved by the scroll state, which says when it moves (`scrolled`).
    bool drawsLike(const Element& previous, const Node&) const override {
        const auto* old = dynamic_cast<const ScrollContentElement*>(&previous);
        return old && old->state_ == state_;
    }
    std::string typeName() const override { return "ScrollContent"; }
    bool laysOutLike(const Element&) const override { return true; }  // as its content
    // The content shows inside the scroll view's frame, under the indicator's column while a
    // finger scrolls, and in the move after it lifts (which takes the indicator away).
    std::optional<MoveArea> moveArea(const Node& node) const override {
        const Node* scrollView = node.parent();
        if (!scrollView) return std::nullopt;
        const Rect& f = scrollView->frame();
        MoveArea area{f, std::nullopt};
        const bool shows = state_->showsIndicators && state_->vertical && state_->dragging;
        if (shows || state_->indicatorShown)
            area.over = Rect{{f.maxX() - kIndicatorInset - kIndicatorWidth, f.minY()},
                             {kIndicatorInset + kIndicatorWidth, f.height()}};
        state_->indicatorShown = shows;
        return area;
    }

  private:
    std::shared_ptr<ScrollState> state_;
};

class ScrollViewElement final : public GestureElement {
  public:
    // `fitted`: as tall as the content while it fits, the content offered the view's size (see
    // FittedScrollView).
    ScrollViewElement(std::shared_ptr<const Element> content, ScrollAxes axes, bool showsIndicators,
                      std::shared_ptr<std::shared_ptr<ScrollState>> relay, bool fitted = false)
        : GestureElement(std::move(content), makeDrag(relay, axes, fitted)),
          axes_(axes),
          showsIndicators_(showsIndicators),
          fitted_(fitted),
          relay_(std::move(relay)) {}

    void build(Node& node, bool mounting) const override {
        if (mounting) node.setStorage(std::make_unique<Storage>());
        auto& state = node.storage<Storage>()->state;
        if (mounting) takeUpKeptOffset(node, *state);
        state->node = &node;
        state->horizontal = unsigned(axes_) & unsigned(ScrollAxes::horizontal);
        state->vertical = unsigned(axes_) & unsigned(ScrollAxes::vertical);
        state->showsIndicators = showsIndicators_;
        *relay_ = state;
        node.reconcileChildren({std::make_shared<ScrollContentElement>(content_, state)});
    }
    Size sizeThatFits(Node& node, const ProposedSize& p) const override {
        Size content = node.children()[0]->sizeThatFits(contentProposal(p));
        auto pick = [](std::optional<double> proposed, double own) {
            return proposed && std::isfinite(*proposed) ? *proposed : own;
        };
        if (fitted_) {
            const double height =
                p.height && std::isfinite(*p.height) ? std::min(content.height, *p.height) : content.height;
            return {pick(p.width, content.width), height};
        }
        return {pick(p.width, content.width), pick(p.height, content.height)};
    }
    void place(Node& node, const Rect& frame) const override {
        node.setFrame(frame);
        auto& state = *node.storage<Storage>()->state;
        Size content = node.children()[0]->sizeThatFits(contentProposal({frame.width(), frame.height()}));
        if (!state.horizontal) content.width = frame.width();
        // A fitted view's content fills it, and is longer only when it asks for more.
        if (fitted_) content.height = std::max(content.height, frame.height());
        state.viewport = frame.size;
        state.content = content;
        if (state.request && !state.dragging) {
            node.children()[0]->place({frame.origin, content});
            if (const Node* target = findNamed(node, state.request->identity)) {
                const Rect& t = target->frame();
                const auto& anchor = state.request->anchor;
                if (state.horizontal)
                    state.offset.x =
                        offsetShowing(t.minX() - frame.minX(), t.width(), frame.width(), state.offset.x,
                                      anchor ? std::optional(anchor->x) : std::nullopt);
                if (state.vertical)
                    state.offset.y =
                        offsetShowing(t.minY() - frame.minY(), t.height(), frame.height(), state.offset.y,
                                      anchor ? std::optional(anchor->y) : std::nullopt);
            }
            state.request.reset();
        }
        if (state.fling && !state.dragging) carryOn(node, state);
        if (state.restoring && !state.dragging) {
            state.offset = {std::min(state.restoring->x, maxOffset(content.width, frame.width())),
                            std::min(state.restoring->y, maxOffset(content.height, frame.height()))};
            if (state.offset == *state.restoring) state.restoring.reset();
            node.children()[0]->transformMoved();
        }
        if (!state.dragging) {
            state.offset.x = std::clamp(state.offset.x, 0.0, maxOffset(content.width, frame.width()));
            state.offset.y = std::clamp(state.offset.y, 0.0, maxOffset(content.height, frame.height()));
        }
        node.children()[0]->place({frame.origin, content});
        state.tellWatchers(true);
    }
    // Wheel steps or touchpad points along an axis the view scrolls, and only while its content
    // is longer than the view that way: the innermost such view takes the input, the others
    // are left it (a chip strip takes the sideways movement, the page around it the rest).
    bool takeScroll(const Node& node, const ScrollInput& input) const override {
        auto& s = stateOf(node);
        const bool sideways = std::abs(input.delta.width) > std::abs(input.delta.height);
        const bool scrolls =
            input.underWay || (sideways ? s.horizontal && s.content.width > s.viewport.width + 0.5
                                        : s.vertical && s.content.height > s.viewport.height + 0.5);
        if (!scrolls || s.dragging) return false;
        s.stopFling();
        // A wheel's step moves by the step length along the axis, a touchpad's point by a point.
        const bool steps = input.unit == ScrollUnit::wheelSteps;
        const double stepX = steps ? scrolling::wheelStep(s.viewport.width) : 1;
        const double stepY = steps ? scrolling::wheelStep(s.viewport.height) : 1;
        if (s.horizontal)
            s.offset.x = std::clamp(s.offset.x + input.delta.width * stepX, 0.0,
                                    maxOffset(s.content.width, s.viewport.width));
        if (s.vertical)
            s.offset.y = std::clamp(s.offset.y + input.delta.height * stepY, 0.0,
                                    maxOffset(s.content.height, s.viewport.height));
        s.movedByUser();
        scrolled(const_cast<Node&>(node));
        return true;
    }
    // A drag the content is long enough to scroll by; else, pulled down to refresh, the view
    // moves as its own; else a scroll view around it takes the drag (a grid whose rows fit, in a
    // list, leaves the drag to the list), and the outermost bounces as its own. A fitted view
    // takes only a drag it scrolls by, and leaves a pull down at its top to the views around it
    // (a sheet follows it).
    bool beginsDrag(const Node& node, Size translation) const override {
        const auto& s = stateOf(node);
        const bool sideways = std::abs(translation.width) > std::abs(translation.height);
        const bool scrolls = sideways ? s.horizontal && s.content.width > s.viewport.width + 0.5
                                      : s.vertical && s.content.height > s.viewport.height + 0.5;
        if (fitted_) return scrolls && (translation.height < 0 || s.offset.y > 0);
        if (scrolls || (!sideways && s.vertical && node.environment().get<RefreshActionKey>())) return true;
        for (const Node* n = node.parent(); n; n = n->parent())
            if (const auto* around = dynamic_cast<const ScrollViewElement*>(&n->element());
                around && around->takesDragsAroundItsContent(*n))
                return false;
        return true;
    }
    void decelerate(const Node& node, Size velocity) const override {
        auto& s = stateOf(node);
        const Size v{s.horizontal ? velocity.width : 0, s.vertical ? velocity.height : 0};
        const double speed = std::hypot(v.width, v.height);
        if (s.dragging || speed / kDeceleration <= kFlingRest) return;
        s.stopFling();
        const double now = core::MainQueue::main().now();
        const double duration = std::log(speed / (kDeceleration * kFlingRest)) / kDeceleration;
        s.fling = Fling{now, s.offset, v, duration};
        s.flingToken = std::make_shared<int>(0);
        node.graph().animationStarted(s.flingToken, now + duration, const_cast<Node*>(&node));
    }
    // A finger on the content stops it.
    void pointerDown(const Node& node) const override { stateOf(node).stopFling(); }
    // A page pushed over the view: its offset is kept for a view built anew in its place.
    void visibilityChanged(Node& node, bool visible) const override {
        auto& s = stateOf(node);
        if (!visible && s.kept) s.kept->keep(s.place, s.restoring.value_or(s.offset));
    }
    void draw(const Node& node, DrawContext& context) const override {
        cairo_t* cr = context.cr;
        const Rect& f = node.frame();
        cairo_save(cr);
        cairo_rectangle(cr, f.minX(), f.minY(), f.width(), f.height());
        cairo_clip(cr);
        drawNode(*node.children()[0], context);
        const auto& state = *node.storage<Storage>()->state;
        if (showsIndicators_ && state.dragging && state.vertical && state.content.height > f.height()) {
            const double ratio = f.height() / state.content.height;
            const double length = std::max(20.0, f.height() * ratio);
            const double y = f.minY() + state.offset.y * ratio;
            cairo_rectangle(cr, f.maxX() - kIndicatorInset - kIndicatorWidth, y, kIndicatorWidth, length);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
    const Node* hitTest(const Node& node, Point point) const override {
        if (!node.frame().contains(point)) return nullptr;
        if (const Node* hit = hitTestNode(*node.children()[0], point)) return hit;
        return &node;
    }
    bool drawsOnlyChildren() const override { return false; }
    bool drawsLike(const Element& previous, const Node&) const override {
        const auto* old = dynamic_cast<const ScrollViewElement*>(&previous);
        return old && old->axes_ == axes_ && old->showsIndicators_ == showsIndicators_ &&
               old->fitted_ == fitted_;
    }
    Rect drawingBounds(const Node& node, const Rect& contents) const override {
        return contents.intersection(node.frame());
    }
    std::string typeName() const override { return "ScrollView"; }
    // Placing applies scroll requests, flings and kept offsets.
    bool keepsPlacement() const override { return false; }
    std::optional<double> roomAboveCapitals(const Node&) const override { return std::nullopt; }

    static Point offsetOf(const Node& node) { return node.storage<Storage>()->state->offset; }
    static ScrollState& stateOf(const Node& node) { return *node.storage<Storage>()->state; }

  private:
    // Whether the view takes a drag that a scroll view inside it leaves: a fitted view whose content
    // fits it takes none.
    bool takesDragsAroundItsContent(const Node& node) const {
        const auto& s = stateOf(node);
        return !fitted_ || s.content.height > s.viewport.height + 0.5;
    }
    static void takeUpKeptOffset(const Node& node, ScrollState& state) {
        for (const Node* n = &node; n; n = n->parent()) state.place = n->key() + "/" + state.place;
        state.kept = node.environment().object<scrolling::KeptOffsets>();
        if (!state.kept) return;
        if (auto offset = state.kept->take(state.place)) state.restoring = offset;
    }
    // The fling's offset at this frame; it stops at the content's ends and once it has run out.
    static void carryOn(Node& node, ScrollState& state) {
        const Fling& f = *state.fling;
        const double t = std::clamp(node.graph().frameTime() - f.start, 0.0, f.duration);
        const double travelled = (1 - std::exp(-kDeceleration * t)) / kDeceleration;
        const Point free{f.from.x + f.velocity.width * travelled, f.from.y + f.velocity.height * travelled};
        state.offset = {std::clamp(free.x, 0.0, maxOffset(state.content.width, state.viewport.width)),
                        std::clamp(free.y, 0.0, maxOffset(state.content.height, state.viewport.height))};
        if (t >= f.duration || state.offset.x != free.x || state.offset.y != free.y) state.stopFling();
        if (state.kept) state.kept->update(state.place, state.offset);
        node.children()[0]->transformMoved();
    }

    struct Storage final : NodeStorage {
        std::shared_ptr<ScrollState> state = std::make_shared<ScrollState>();
    };
    ProposedSize contentProposal(const ProposedSize& p) const {
        if (fitted_) return p;
        const bool h = unsigned(axes_) & unsigned(ScrollAxes::horizontal);
        const bool v = unsigned(axes_) & unsigned(ScrollAxes::vertical);
        return {h ? std::nullopt : p.width, v ? std::nullopt : p.height};
    }
    static DragGesture makeDrag(const std::shared_ptr<std::shared_ptr<ScrollState>>& relay, ScrollAxes axes,
                                bool fitted) {
        std::weak_ptr<std::shared_ptr<ScrollState>> weak = relay;
        DragGesture drag;
        // Scrolling along one axis leaves a drag mostly along the other to an enclosing drag (a
        // pager's pages, a sideways strip in a page).
        if (axes == ScrollAxes::vertical) drag.axis = Axis::vertical;
        if (axes == ScrollAxes::horizontal) drag.axis = Axis::horizontal;
        drag.changed = [weak](const DragGesture::Value& v) {
            auto r = weak.lock();
            if (!r || !*r || !(*r)->node) return;
            auto& s = **r;
            if (!s.dragging) {
                s.dragging = true;
                s.dragStart = s.offset;
            }
            if (s.horizontal)
                s.offset.x = resisted(s.dragStart.x - v.translation.width, 0,
                                      maxOffset(s.content.width, s.viewport.width));
            if (s.vertical)
                s.offset.y = resisted(s.dragStart.y - v.translation.height, 0,
                                      maxOffset(s.content.height, s.viewport.height));
            s.restoring.reset();
            scrolled(*s.node);
        };
        drag.ended = [weak, fitted](const DragGesture::Value& v) {
            auto r = weak.lock();
            if (!r || !*r || !(*r)->node) return;
            auto& s = **r;
            s.dragging = false;
            // Pulled down past the refresh distance from the top (a fitted view never refreshes).
            const bool refresh =
                !fitted && s.vertical && s.dragStart.y - v.translation.height < -scrolling::kRefreshDistance;
            // A fling carries on to where it would come to rest.
            if (s.horizontal)
                s.offset.x = std::clamp(s.dragStart.x - v.predictedEndTranslation.width, 0.0,
                                        maxOffset(s.content.width, s.viewport.width));
            if (s.vertical)
                s.offset.y = std::clamp(s.dragStart.y - v.predictedEndTranslation.height, 0.0,
                                        maxOffset(s.content.height, s.viewport.height));
            if (refresh) {
                s.offset.y = 0;
                if (auto action = s.node->environment().get<RefreshActionKey>()) action();
            }
            s.movedByUser();
            scrolled(*s.node);
        };
        return drag;
    }

    ScrollAxes axes_;
    bool showsIndicators_;
    bool fitted_;
    std::shared_ptr<std::shared_ptr<ScrollState>> relay_;
};

ScrollState& stateOfScrollView(const Node& node) {
    return ScrollViewElement::stateOf(node);
}

}  // namespace

View ScrollView(View content) {
    return ScrollView(ScrollAxes::vertical, true, std::move(content));
}

View ScrollView(ScrollAxes axes, bool showsIndicators, View content) {
    // The content is one column (or row): several views given as a group stack up.
    View stacked =
        axes == ScrollAxes::horizontal ? HStack({std::move(content)}) : VStack({std::move(content)});
    return View(std::make_shared<ScrollViewElement>(stacked.element(), axes, showsIndicators,
                                                    std::make_shared<std::shared_ptr<ScrollState>>()));
}

View FittedScrollView(View content) {
    return View(std::make_shared<ScrollViewElement>(content.element(), ScrollAxes::vertical, true,
                                                    std::make_shared<std::shared_ptr<ScrollState>>(), true));
}

Point scrollOffsetOf(const Node& node) {
    if (!dynamic_cast<const ScrollViewElement*>(&node.element())) return {};
    return ScrollViewElement::offsetOf(node);
}

void setScrollOffset(Node& node, Point offset) {
    if (!dynamic_cast<const ScrollViewElement*>(&node.element())) return;
    ScrollViewElement::stateOf(node).offset = offset;
    ScrollViewElement::stateOf(node).restoring.reset();
    node.graph().requestLayout();
    scrolled(node);
}

double scrolling::wheelStep(double length) {
    return std::pow(std::max(length, 1.0), 2.0 / 3.0);
}

bool scrolling::keyNames(const std::string& key, const std::string& identity) {
    for (const std::string& mark : {std::string("#id:"), std::string("/")}) {
        const std::string ending = mark + identity;
        if (key.size() >= ending.size() &&
            key.compare(key.size() - ending.size(), ending.size(), ending) == 0)
            return true;
    }
    return false;
}

bool scrolling::requestScrollTo(Node& node, std::string identity, std::optional<UnitPoint> anchor) {
    if (!dynamic_cast<const ScrollViewElement*>(&node.element())) return false;
    ScrollViewElement::stateOf(node).request = ScrollRequest{std::move(identity), anchor};
    ScrollViewElement::stateOf(node).restoring.reset();
    node.graph().requestLayout();
    scrolled(node);
    return true;
}

namespace {
const Node* enclosingScrollView(const Node& node) {
    for (const Node* n = node.parent(); n; n = n->parent())
        if (dynamic_cast<const ScrollViewElement*>(&n->element())) return n;
    return nullptr;
}
}  // namespace

std::optional<Rect> scrolling::watchVisibleArea(const Node& node,
                                                const std::shared_ptr<VisibleAreaWatcher>& watcher) {
    const Node* scrollView = enclosingScrollView(node);
    if (!scrollView) return std::nullopt;
    auto& state = ScrollViewElement::stateOf(*scrollView);
    state.watchers.push_back(watcher);
    return state.visibleArea();
}

std::optional<Rect> scrolling::visibleArea(const Node& node) {
    const Node* scrollView = enclosingScrollView(node);
    if (!scrollView) return std::nullopt;
    return ScrollViewElement::stateOf(*scrollView).visibleArea();
}

View View::refreshable(std::function<void()> action) const {
    return environment([action](EnvironmentValues& e) { e.set<RefreshActionKey>(action); });
}

View View::highPriorityGesture(const DragGesture& gesture) const {
    return View(std::make_shared<GestureElement>(element_, gesture, GesturePriority::high));
}

View View::gesture(const DragGesture& gesture, GestureMask mask) const {
    return View(std::make_shared<GestureElement>(element_, gesture, GesturePriority::normal, mask));
}

View View::coordinateSpace(std::string name) const {
    return View(std::make_shared<CoordinateSpaceElement>(element_, std::move(name)));
}

View View::ignoresSafeArea(Edge) const {
    return *this;
}

View View::simultaneousGesture(const DragGesture& gesture) const {
    return View(std::make_shared<GestureElement>(element_, gesture, GesturePriority::simultaneous));
}

}  // namespace platform::view
