#pragma once

#include <memory>
#include <vector>

#include "platform/view/Geometry.h"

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

    // How far a tap may move and still be a tap; how soon a second tap must follow.
    static constexpr double kTapSlop = 10;
    static constexpr double kDoubleTapInterval = 0.35;

  private:
    struct Sequence;
    bool alive(const Node* node) const;
    void sendDrag(const Node* node, bool ended, Point point);

    ViewGraph& graph_;
    std::shared_ptr<Sequence> sequence_;
    const Node* lastTapNode_ = nullptr;
    double lastTapTime_ = -1;
    int tapCount_ = 0;
};

}  // namespace platform::view
