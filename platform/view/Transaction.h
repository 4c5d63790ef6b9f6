#pragma once

#include <functional>
#include <optional>

namespace platform::view {

// The timing of an animated change.
struct Animation {
    enum class Curve { linear, easeIn, easeOut, easeInOut, spring, timingCurve };
    Curve curve = Curve::easeInOut;
    double duration = 0.35;
    double c1x = 0, c1y = 0, c2x = 1, c2y = 1;  // control points of a timing curve
    bool repeatsForever = false;
    bool autoreverses = false;

    static Animation linear(double duration = 0.35) { return {Curve::linear, duration}; }
    static Animation easeIn(double duration = 0.35) { return {Curve::easeIn, duration}; }
    static Animation easeOut(double duration = 0.35) { return {Curve::easeOut, duration}; }
    static Animation easeInOut(double duration = 0.35) { return {Curve::easeInOut, duration}; }
    static Animation spring() { return {Curve::spring, 0.5}; }
    static Animation timingCurve(double c1x, double c1y, double c2x, double c2y, double duration) {
        return {Curve::timingCurve, duration, c1x, c1y, c2x, c2y};
    }
    Animation repeatForever(bool reverses = true) const {
        Animation a = *this;
        a.repeatsForever = true;
        a.autoreverses = reverses;
        return a;
    }
    friend bool operator==(const Animation&, const Animation&) = default;
};

// The context of a change: whether it animates. Changes made inside `withAnimation` carry its
// animation to the re-render they cause.
struct Transaction {
    std::optional<Animation> animation;

    static const Transaction& current();
    friend bool operator==(const Transaction&, const Transaction&) = default;

    // Makes `transaction` current while `body` runs.
    static void with(const Transaction& transaction, const std::function<void()>& body);
};

inline void withAnimation(const Animation& animation, const std::function<void()>& body) {
    Transaction::with(Transaction{animation}, body);
}

}  // namespace platform::view
