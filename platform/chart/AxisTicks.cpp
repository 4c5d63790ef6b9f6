#include "platform/chart/AxisTicks.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TimeZone.h"

namespace platform::chart::axis {

double niceStep(double span, int desiredCount) {
    if (!(span > 0) || !std::isfinite(span)) return 1;
    const double raw = span / std::max(1, desiredCount);
    const double magnitude = std::pow(10, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0, 10.0})
        if (factor * magnitude >= raw * (1 - 1e-9)) return factor * magnitude;
    return 10 * magnitude;
}

std::vector<double> ticks(double lower, double upper, double step) {
    std::vector<double> out;
    if (!(step > 0) || !(upper >= lower)) return out;
    // Ends given as 4-byte floats (29.7f is 29.7000008) still count as the round numbers they stand for.
    const double epsilon = std::max(step * 1e-9, std::max(std::abs(lower), std::abs(upper)) * 1e-6);
    const double first = std::ceil((lower - epsilon) / step);
    for (double k = first;; ++k) {
        double v = k * step;
        if (v > upper + epsilon) break;
        if (std::abs(v) < epsilon) v = 0;
        out.push_back(v);
        if (out.size() > 1000) break;
    }
    return out;
}

Domain automaticDomain(double lower, double upper, int desiredCount) {
    lower = std::min(lower, 0.0);
    upper = std::max(upper, 0.0);
    if (upper - lower <= 0) return {0, 1};
    const double step = niceStep(upper - lower, desiredCount);
    return {std::floor(lower / step + 1e-9) * step, std::ceil(upper / step - 1e-9) * step};
}

int decimals(double step) {
    if (!(step > 0) || step >= 1) return 0;
    return std::clamp(int(std::ceil(-std::log10(step) - 1e-9)), 0, 10);
}

const std::vector<DateTickStep>& dateTickSteps() {
    static const std::vector<DateTickStep> steps = {{1, 0},  {2, 0},  {3, 0},  {6, 0},
                                                    {12, 0}, {24, 1}, {48, 2}, {168, 7}};
    return steps;
}

std::vector<double> dateTicks(double start, double end, DateTickStep step) {
    std::vector<double> out;
    if (!(end >= start) || (end - start) / step.seconds() > 1000) return out;
    const auto zone = core::TimeZone::current();
    auto offset = [&](double t) { return double(zone.secondsFromGMT(core::Date{t})); };
    auto hourOfDay = [&](double t) {
        const long long hour = (long long)std::floor((t + offset(t)) / 3600 + 1e-9) % 24;
        return hour < 0 ? hour + 24 : hour;
    };
    // The first wall-clock hour at or after the start.
    const double startLocal = start + offset(start);
    double t = start + (std::ceil(startLocal / 3600 - 1e-9) * 3600 - startLocal);
    if (step.days == 0) {
        for (; t <= end + 1e-6 && out.size() <= 1000; t += 3600)
            if (hourOfDay(t) % step.hours == 0) out.push_back(t);
        return out;
    }
    // Midnights: the first, then a day on, kept on midnight across summer-time changes.
    for (int guard = 0; hourOfDay(t) != 0 && guard < 48; ++guard) t += 3600;
    for (int n = 0; t <= end + 1e-6 && out.size() <= 1000; ++n) {
        if (n % step.days == 0) out.push_back(t);
        const double next = t + 86400;
        t = next - (offset(next) - offset(t));
    }
    return out;
}

}  // namespace platform::chart::axis
