// The page style of a tab view.
#include "platform/view/PagedTabView.h"

#include <algorithm>
#include <cmath>

#include "platform/view/AnimatedValues.h"
#include "platform/view/Color.h"
#include "platform/view/DrawContext.h"
#include "platform/view/GestureElement.h"
#include "platform/view/PointerInput.h"
#include "platform/view/Shape.h"
#include "platform/view/Stack.h"

namespace platform::view {

// Styles in the environment compare by value: an equal style given again leaves the views below
// as they are.
bool operator==(const IndexViewStyle& a, const IndexViewStyle& b) {
    return a.backgroundDisplayMode == b.backgroundDisplayMode;
}

namespace {

struct IndexViewStyleKey {
    using Value = IndexViewStyle;
    static Value defaultValue() { return {}; }
};

// What a pager keeps: its own selection (without a binding), the drag under way, and which
// pages are built, were on screen at the last placement, and were built since.
struct PagerState : ViewState {
    view::State<std::string> ownSelection{this, ""};
    view::State<double> dragFraction{this, 0};  // of a page width, positive towards the next page
    double width = 1;                           // of a page, at the last placement
    double wheelSteps = 0;                      // sideways wheel steps short of a whole one
    std::vector<std::string> pagesBuilt, pagesOnScreen, pagesMountedNow;
};

bool contains(const std::vector<std::string>& tags, const std::string& tag) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// Moves `step` pages on from the selected one, animated; none past the first or the last page.
void turn(PagerState& s, const TabSelection& selection, int step) {
    const int index = selection.indexOf(selection.selected(*s.ownSelection)) + step;
    const bool turns = step != 0 && index >= 0 && index < int(selection.tags().size());
    withAnimation(Animation::easeOut(0.3), [&] {
        s.dragFraction = 0;
        if (turns) s.ownSelection = selection.select(index);
    });
}

// The end of a swipe that has moved the pages `moved` of a page towards the next one and would
// carry them to `predicted` at its speed: past half a page (or flung there) the next page,
// else back to the page it started from.
void settle(PagerState& s, const TabSelection& selection, double moved, double predicted) {
    int step = 0;
    if (moved > 0.5 || predicted > 0.5) step = 1;
    if (moved < -0.5 || predicted < -0.5) step = -1;
    turn(s, selection, step);
}

// The pager's swipe: a drag anywhere on it, and the sideways scrolling of a wheel or a touchpad
// that no view inside takes (a strip that scrolls sideways does, a page that scrolls up and
// down leaves it). The touchpad's points move the pages as a finger does, and when the fingers
// leave they settle as a drag does at their speed; each step of the sideways wheel (or of the
// wheel with shift held) turns a page.
class PagerSwipeElement final : public GestureElement {
  public:
    PagerSwipeElement(std::shared_ptr<const Element> content, DragGesture drag, WeakState<PagerState> state,
                      TabSelection selection)
        : GestureElement(std::move(content), std::move(drag)),
          state_(std::move(state)),
          selection_(std::move(selection)) {}

    bool takeScroll(const Node&, const ScrollInput& input) const override {
        PagerState* s = state_.get();
        if (!s || selection_.tags().size() < 2) return false;
        if (!input.underWay && std::abs(input.delta.width) <= std::abs(input.delta.height)) return false;
        if (input.unit == ScrollUnit::points) {
            s->dragFraction = *s->dragFraction + input.delta.width / s->width;
            return true;
        }
        // Steps the other way start the count again.
        if (s->wheelSteps * input.delta.width < 0) s->wheelSteps = 0;
        s->wheelSteps += input.delta.width;
        if (std::abs(s->wheelSteps) >= 1) {
            const int step = s->wheelSteps > 0 ? 1 : -1;
            s->wheelSteps -= step;
            turn(*s, selection_, step);
        }
        return true;
    }
    void decelerate(const Node&, Size velocity) const override {
        PagerState* s = state_.get();
        if (!s) return;
        // Where a drag let go at this speed would come to rest.
        const double moved = *s->dragFraction;
        settle(*s, selection_, moved, moved + velocity.width * PointerInput::kPredictionTime / s->width);
    }
    bool drawsOnlyChildren() const override { return true; }

  private:
    WeakState<PagerState> state_;
    TabSelection selection_;
};

// The pages side by side; the strip moves to the selected one (animated when the change is).
// Only pages that have come on screen are built (their appear actions run then); they keep
// their state afterwards. The selected page is built with the strip; another one selected
// later is built when it comes on screen.
class PageStripElement final : public Element {
  public:
    PageStripElement(std::vector<std::shared_ptr<const Element>> pages, std::vector<std::string> tags,
                     WeakState<PagerState> state, int selected, double dragFraction)
        : pages_(std::move(pages)),
          tags_(std::move(tags)),
          state_(std::move(state)),
          selected_(selected),
          position_(selected + dragFraction) {}

    void build(Node& node, bool) const override {
        PagerState* state = state_.get();
        if (!state) return;
        AnimatedValues::setTarget(node, {position_});
        if (state->pagesBuilt.empty() && std::size_t(selected_) < tags_.size())
            markBuilt(*state, tags_[std::size_t(selected_)]);
        reconcile(node, *state);
    }
    Size sizeThatFits(Node&, const ProposedSize& p) const override {
        return {p.width.value_or(320), p.height.value_or(480)};
    }
    // Places the pages side by side at the strip's position; a page that comes on screen is
    // built or appears again, one that leaves the screen disappears.
    void place(Node& node, const Rect& frame) const override {
        node.setFrame(frame);
        PagerState* state = state_.get();
        if (!state) return;
        state->width = std::max(1.0, frame.width());
        const double position = AnimatedValues::presented(node, {position_})[0];
        const double width = state->width;
        std::vector<std::string> onScreen;
        bool grew = false;
        for (std::size_t i = 0; i < tags_.size(); ++i) {
            if (std::abs(double(i) - position) * width >= width - 0.5) continue;
            onScreen.push_back(tags_[i]);
            grew = markBuilt(*state, tags_[i]) || grew;
        }
        if (grew) reconcile(node, *state);
        for (const auto& child : node.children()) {
            const double i =
                double(std::find(tags_.begin(), tags_.end(), tagOfChild(*child)) - tags_.begin());
            child->place({{frame.minX() + (i - position) * frame.width(), frame.minY()}, frame.size});
        }
        for (const auto& child : node.children()) {
            const std::string tag = tagOfChild(*child);
            const bool was = contains(state->pagesOnScreen, tag), is = contains(onScreen, tag);
            // A page mounted since the last placement has appeared by being built.
            if (was != is && !contains(state->pagesMountedNow, tag)) child->setSubtreeVisible(is);
        }
        state->pagesOnScreen = std::move(onScreen);
        state->pagesMountedNow.clear();
    }
    void draw(const Node& node, DrawContext& context) const override {
        cairo_save(context.cr);
        cairo_rectangle(context.cr, node.frame().minX(), node.frame().minY(), node.frame().width(),
                        node.frame().height());
        cairo_clip(context.cr);
        for (const auto& child : node.children())
            if (child->frame().maxX() > node.frame().minX() && child->frame().minX() < node.frame().maxX())
                drawNode(*child, context);
        cairo_restore(context.cr);
    }
    const Node* hitTest(const Node& node, Point point) const override {
        for (const auto& child : node.children())
            if (child->frame().contains(point)) return hitTestNode(*child, point);
        return nullptr;
    }
    bool showsChild(const Node& node, const Node& child) const override {
        return child.frame().maxX() > node.frame().minX() + 0.5 &&
               child.frame().minX() < node.frame().maxX() - 0.5;
    }
    std::string typeName() const override { return "PageStrip"; }
    bool drawsChildrenAsTheyAre() const override { return true; }  // the pages on screen, clipped
    // Placing tells the pages that come on screen or leave it.
    bool keepsPlacement() const override { return false; }

  private:
    static std::string tagOfChild(const Node& child) {
        return child.key().substr(std::string("page:").size());
    }
    // Adds a page to those built; true when it was not built before.
    static bool markBuilt(PagerState& state, const std::string& tag) {
        if (contains(state.pagesBuilt, tag)) return false;
        state.pagesBuilt.push_back(tag);
        state.pagesMountedNow.push_back(tag);
        return true;
    }
    void reconcile(Node& node, const PagerState& state) const {
        std::vector<ChildEntry> entries;
        for (std::size_t i = 0; i < pages_.size(); ++i)
            if (contains(state.pagesBuilt, tags_[i])) entries.push_back({"page:" + tags_[i], pages_[i]});
        node.reconcileChildren(std::move(entries));
    }

    std::vector<std::shared_ptr<const Element>> pages_;
    std::vector<std::string> tags_;
    WeakState<PagerState> state_;
    int selected_;
    double position_;  // the selected page's index plus the drag under way
};

struct Pager {
    TabSelection selection;
    std::vector<std::shared_ptr<const Element>> pages;
    IndexDisplayMode indexDisplayMode;

    using State = PagerState;

    View body(State& state, Context& context) const {
        const std::string selected = selection.selected(*state.ownSelection);
        const auto weak = context.weak(state);
        View strip(std::make_shared<PageStripElement>(pages, selection.tags(), weak,
                                                      selection.indexOf(selected), *state.dragFraction));
        // The index lies over the pages without widening them: with many pages its dots run past
        // the pager's edges rather than the pages past the window's.
        if (showsIndex())
            strip = strip.overlay(indexView(context, selected).padding(EdgeInsets{0, 0, 24, 0}),
                                  alignment::bottom);
        // Anywhere on the pager a sideways drag or sideways scrolling swipes.
        return View(std::make_shared<PagerSwipeElement>(strip.contentShape(Rectangle()).element(),
                                                        swipe(weak), weak, selection));
    }

    bool showsIndex() const {
        switch (indexDisplayMode) {
            case IndexDisplayMode::never:
                return false;
            case IndexDisplayMode::always:
                return true;
            default:
                return pages.size() > 1;
        }
    }

    View indexView(const Context& context, const std::string& selected) const {
        std::vector<View> dots;
        for (const auto& tag : selection.tags())
            dots.push_back(
                Circle().fill(tag == selected ? Color::white() : Color::white().opacity(0.5)).frame(7, 7));
        View index = HStack(alignment::center, 8, dots).padding(EdgeInsets{6, 10, 6, 10});
        if (context.environment().get<IndexViewStyleKey>().backgroundDisplayMode ==
            BackgroundDisplayMode::always)
            index = index.background(Capsule().fill(Color::black().opacity(0.25)));
        return index.accessibilityIdentifier("page.index");
    }

    // Follows the finger; past half a page (or flung there) moves to the next page, else springs back.
    DragGesture swipe(const WeakState<State>& weak) const {
        DragGesture drag;
        drag.minimumDistance = 10;
        drag.changed = [weak](const DragGesture::Value& v) {
            if (auto* s = weak.get()) s->dragFraction = -v.translation.width / s->width;
        };
        drag.ended = [weak, selection = selection](const DragGesture::Value& v) {
            if (auto* s = weak.get())
                settle(*s, selection, -v.translation.width / s->width,
                       -v.predictedEndTranslation.width / s->width);
        };
        return drag;
    }
};

}  // namespace

View pagedTabView(TabSelection selection, std::vector<std::shared_ptr<const Element>> pages,
                  IndexDisplayMode mode) {
    return View(Pager{std::move(selection), std::move(pages), mode});
}

View View::indexViewStyle(const IndexViewStyle& style) const {
    return environment([style](EnvironmentValues& e) { e.set<IndexViewStyleKey>(style); });
}

}  // namespace platform::view
