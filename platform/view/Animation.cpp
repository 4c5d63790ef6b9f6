// The timing curves of animations: cubic ease curves, springs and repetition.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/view/Transaction.h"

namespace platform::view {

namespace {

// A cubic Bézier from (0, 0) to (1, 1) through two control points: y for a given x.
double bezier(double x, double c1x, double c1y, double c2x, double c2y) {
    auto at = [](double t, double p1, double p2) {
        const double u = 1 - t;
        return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
    };
    double lo = 0, hi = 1, t = x;
    for (int i = 0; i < 60; ++i) {
        const double v = at(t, c1x, c2x);
        if (std::abs(v - x) < 1e-9) break;
        (v < x ? lo : hi) = t;
        t = (lo + hi) / 2;
    }
    return at(t, c1y, c2y);
}

// What is left of a spring's way, `t` seconds after it was let go one unit from rest.
double springDisplacement(double response, double damping, double t) {
    const double w0 = 2 * std::numbers::pi / std::max(response, 1e-3);
    if (damping < 1) {
        const double wd = w0 * std::sqrt(1 - damping * damping);
        return std::exp(-damping * w0 * t) * (std::cos(wd * t) + damping * w0 / wd * std::sin(wd * t));
    }
    if (damping == 1) return (1 + w0 * t) * std::exp(-w0 * t);
    const double root = std::sqrt(damping * damping - 1);
    const double r1 = -w0 * (damping - root), r2 = -w0 * (damping + root);
    const double c1 = -r2 / (r1 - r2), c2 = r1 / (r1 - r2);
    return c1 * std::exp(r1 * t) + c2 * std::exp(r2 * t);
}

// The time after which the spring stays within a thousandth of its way from rest.
double springSettleTime(double response, double damping) {
    constexpr double step = 1.0 / 600;
    double last = 0;
    double previous = 1;
    for (double t = step; t < 20; t += step) {
        const double x = springDisplacement(response, damping, t);
        const double speed = std::abs(x - previous) / step * response / (2 * std::numbers::pi);
        previous = x;
        if (std::abs(x) >= 1e-3 || speed >= 1e-3) last = t;
        // The envelope only shrinks: once it is far below the threshold nothing comes back.
        if (t - last > 2 * response + 0.1) break;
    }
    return last + step;
}

}  // namespace

Animation Animation::spring(double response, double dampingFraction, double) {
    Animation a;
    a.curve = Curve::spring;
    a.response = response;
    a.dampingFraction = std::max(0.0, dampingFraction);
    a.duration = springSettleTime(a.response, a.dampingFraction);
    return a;
}

Animation Animation::springDuration(double duration, double bounce, double blendDuration) {
    const double damping = bounce >= 0 ? 1 - std::min(bounce, 1.0) : 1 / (1 + std::max(bounce, -0.99));
    return spring(duration, damping, blendDuration);
}

double Animation::totalDuration() const {
    if (repeatsForever) return std::numeric_limits<double>::infinity();
    return delay + std::max(0.0, duration);
}

double Animation::progress(double elapsed) const {
    const double t = elapsed - delay;
    if (t <= 0) return 0;
    if (duration <= 0) return 1;
    auto curveAt = [this](double seconds) {
        const double x = std::clamp(seconds / duration, 0.0, 1.0);
        switch (curve) {
            case Curve::linear:
                return x;
            case Curve::easeIn:
                return bezier(x, 0.42, 0, 1, 1);
            case Curve::easeOut:
                return bezier(x, 0, 0, 0.58, 1);
            case Curve::easeInOut:
                return bezier(x, 0.42, 0, 0.58, 1);
            case Curve::timingCurve:
                return bezier(x, c1x, c1y, c2x, c2y);
            case Curve::spring:
                return seconds >= duration ? 1.0 : 1 - springDisplacement(response, dampingFraction, seconds);
        }
        return x;
    };
    if (!repeatsForever) return t >= duration ? 1.0 : curveAt(t);
    const double cycle = std::floor(t / duration);
    double within = t - cycle * duration;
    if (autoreverses && std::fmod(cycle, 2) == 1) within = duration - within;
    return curveAt(within);
}

}  // namespace platform::view
