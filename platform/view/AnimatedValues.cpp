#include "platform/view/AnimatedValues.h"

#include "platform/view/ViewGraph.h"

namespace platform::view {

void AnimatedValues::setTarget(Node& node, const Values& target) {
    auto* storage = node.storage<AnimatedValues>();
    if (!storage) {
        auto created = std::make_unique<AnimatedValues>();
        created->to_ = target;
        node.setStorage(std::move(created));
        return;
    }
    if (storage->to_ == target) return;
    const auto& transaction = Transaction::current();
    if (transaction.animation && storage->to_.size() == target.size() &&
        transaction.animation->totalDuration() > node.graph().frameInterval()) {
        storage->start(node, storage->valuesAt(node.graph().frameTime()), target, *transaction.animation);
        return;
    }
    storage->to_ = target;
    storage->animation_.reset();
    storage->token_.reset();
}

void AnimatedValues::animate(Node& node, const Values& from, const Values& target,
                             const Animation& animation) {
    auto* storage = node.storage<AnimatedValues>();
    if (!storage) {
        node.setStorage(std::make_unique<AnimatedValues>());
        storage = node.storage<AnimatedValues>();
    }
    storage->start(node, from, target, animation);
}

void AnimatedValues::start(Node& node, Values from, Values target, const Animation& animation) {
    from_ = std::move(from);
    to_ = std::move(target);
    animation_ = animation;
    start_ = node.graph().frameTime();
    token_ = std::make_shared<int>(0);
    node.graph().animationStarted(token_, start_ + animation.totalDuration(), &node);
}

AnimatedValues::Values AnimatedValues::presented(const Node& node, const Values& target) {
    const auto* storage = node.storage<AnimatedValues>();
    if (!storage || storage->to_.size() != target.size()) return target;
    return storage->valuesAt(node.graph().frameTime());
}

bool AnimatedValues::isAnimating(const Node& node) {
    const auto* storage = node.storage<AnimatedValues>();
    return storage && storage->animation_ &&
           node.graph().frameTime() < storage->start_ + storage->animation_->totalDuration();
}

AnimatedValues::Values AnimatedValues::valuesAt(double time) const {
    if (!animation_ || from_.size() != to_.size()) return to_;
    const double elapsed = time - start_;
    if (elapsed >= animation_->totalDuration()) return to_;
    const double p = animation_->progress(elapsed);
    Values out(to_.size());
    for (std::size_t i = 0; i < to_.size(); ++i) out[i] = from_[i] + (to_[i] - from_[i]) * p;
    return out;
}

}  // namespace platform::view
