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
    // A spring: the period of its undamped oscillation and how much of it is damped (1 = none
    // overshoots); `duration` is then the time it takes to settle.
    double response = 0.55;
    double dampingFraction = 0.825;
    double delay = 0;

    static Animation linear(double duration = 0.35) { return {Curve::linear, duration}; }
    static Animation easeIn(double duration = 0.35) { return {Curve::easeIn, duration}; }
    static Animation easeOut(double duration = 0.35) { return {Curve::easeOut, duration}; }
    static Animation easeInOut(double duration = 0.35) { return {Curve::easeInOut, duration}; }
    static Animation spring() { return spring(0.55, 0.825); }
    static Animation spring(double response, double dampingFraction, double blendDuration = 0);
    // A spring that settles in about `duration` seconds; `bounce` 0 does not overshoot, up to 1
    // it bounces more.
    static Animation springDuration(double duration, double bounce = 0, double blendDuration = 0);
    static Animation timingCurve(double c1x, double c1y, double c2x, double c2y, double duration) {
        return {Curve::timingCurve, duration, c1x, c1y, c2x, c2y};
    }
    Animation repeatForever(bool reverses = true) const {
        Animation a = *this;
        a.repeatsForever = true;
        a.autoreverses = reverses;
        return a;
    }
    Animation delayed(double seconds) const {
        Animation a = *this;
        a.delay = seconds;
        return a;
    }
    // The progress from 0 (start) to 1 (end) `elapsed` seconds after the start; a spring may
    // overshoot 1, a repeating animation goes on for ever.
    double progress(double elapsed) const;
    // When the animation reaches its end (infinity for a repeating one), delay included.
    double totalDuration() const;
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
