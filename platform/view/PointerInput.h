#pragma once

#include <memory>
#include <vector>

#include "platform/view/Geometry.h"
#include "platform/view/Gestures.h"

namespace platform::view {

class Node;
class ViewGraph;

// Turns pointer events (a touch, or the mouse used as one) into taps, long presses and drags
// of the views under the pointer. Points are in root coordinates; times come from the main
// queue's clock, so a test drives it with the virtual clock.
class PointerInput {
  public:
    explicit PointerInput(ViewGraph& graph);
    ~PointerInput();

    void down(Point point);
    void move(Point point);
    void up(Point point);
    void cancel();

    // Scroll input over `point` (a wheel's steps or a touchpad's points): the innermost enabled
    // view under it that takes it gets it, as nested scroll views do: a scroll view takes what
    // moves it along an axis it can scroll, a pager sideways movement, a wheel gesture (the
    // map's zoom) everything. A touchpad's movement stays with the view that took its first
    // points, whichever way it turns, until the fingers leave (`scrollDecelerate`). False when
    // none takes it.
    bool scroll(Point point, Size delta, ScrollUnit unit);
    bool scrollWheel(Point point, Size delta) { return scroll(point, delta, ScrollUnit::wheelSteps); }
    // The touchpad's fingers left at `velocity` (points a second): the view that took their
    // movement ends it: a scroll view carries on, slowing down as the platform's do; a pager
    // settles on a page.
    void scrollDecelerate(Size velocity);
    // A pinch about `center`: it begins, its spread changes (a factor since it began), it ends.
    // The innermost enabled view under the centre that takes a pinch follows it to the end.
    void magnifyBegan(Point center);
    void magnifyChanged(double magnification);
    void magnifyEnded();

    // How far a tap may move and still be a tap; how soon a second tap must follow.
    static constexpr double kTapSlop = 10;
    static constexpr double kDoubleTapInterval = 0.35;
    // A drag let go predicts where it would come to rest: this many seconds on at its speed.
    static constexpr double kPredictionTime = 0.25;

  private:
    struct Sequence;
    bool alive(const Node* node) const;
    void sendDrag(const Node* node, bool ended, Point point);

    ViewGraph& graph_;
    std::shared_ptr<Sequence> sequence_;
    const Node* lastTapNode_ = nullptr;
    double lastTapTime_ = -1;
    int tapCount_ = 0;
    const Node* magnifyNode_ = nullptr;
    const Node* scrollNode_ = nullptr;  // the view taking the touchpad's movement under way
    Point magnifyCenter_;
    double magnification_ = 1;
};

}  // namespace platform::view
