#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/view/Node.h"
#include "platform/view/Transaction.h"

namespace platform::view {

// The animatable values of one node (an offset, an angle, an opacity, a frame's lengths): what
// the node shows moves from what it showed to a new target along the animation of the
// transaction that changed it. Values are plain numbers, so an angle from 10 to 370 degrees
// turns the whole way round. Kept as the node's storage; the graph's frame time drives it.
class AnimatedValues final : public NodeStorage {
  public:
    using Values = std::vector<double>;

    // From a build: the values the description asks for. Under an animating transaction a
    // change starts an animation from the values shown now; otherwise the values jump.
    static void setTarget(Node& node, const Values& target);
    // Starts an animation from `from` to `target` whatever was shown (insertion transitions).
    static void animate(Node& node, const Values& from, const Values& target, const Animation& animation);
    // The values shown at the graph's frame time; `target` when the node has no storage yet.
    static Values presented(const Node& node, const Values& target);
    // Whether an animation of the node is still under way.
    static bool isAnimating(const Node& node);

  private:
    Values valuesAt(double time) const;
    void start(Node& node, Values from, Values target, const Animation& animation);

    Values from_, to_;
    std::optional<Animation> animation_;
    double start_ = 0;
    std::shared_ptr<int> token_;
};

}  // namespace platform::view
