#include "platform/widgetkit/Gauge.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/chart/AxisLabelFormatter.h"
#include "platform/view/Views.h"

namespace platform::widgetkit {

namespace {
constexpr double kRingStart = 0.125;  // of a turn, measured from the bottom, clockwise
constexpr double kRingSweep = 0.75;
constexpr double kLineWidth = 6;
}  // namespace

double Gauge::fraction(double value, double lowerBound, double upperBound) {
    double low = std::min(lowerBound, upperBound);
    double high = std::max(lowerBound, upperBound);
    if (!(high > low)) return 0.5;
    if (std::isnan(value)) return 0;
    return std::clamp((value - low) / (high - low), 0.0, 1.0);
}

view::View Gauge::body() const {
    using namespace platform::view;
    const double f = fraction(value, lowerBound, upperBound);
    return GeometryReader([f, current = currentValueLabel, minimum = minimumValueLabel,
                           maximum = maximumValueLabel](const GeometryProxy& proxy) {
        const double side = std::min(proxy.size.width, proxy.size.height);
        const double radius = side / 2 - kLineWidth / 2;
        // Angles on screen: 0 points right and grows clockwise; the ring starts below.
        const double turn = 0.25 + kRingStart + f * kRingSweep;
        const double angle = turn * 2 * std::numbers::pi;
        const double x = radius * std::cos(angle), y = radius * std::sin(angle);
        return ZStack({
                          Circle()
                              .trim(kRingStart, kRingStart + kRingSweep)
                              .stroke(ShapeStyle(Color::white().opacity(0.35)),
                                      StrokeStyle{.lineWidth = kLineWidth, .lineCap = LineCap::round})
                              .rotationEffect(Angle::degrees(90))
                              .frame(radius * 2, radius * 2),
                          Circle()
                              .fill(Color::white())
                              .overlay(Circle().stroke(ShapeStyle(Color::black()), 1.5))
                              .frame(kLineWidth + 1, kLineWidth + 1)
                              .offset(x, y),
                          View(current).font(Font::system(side * 0.3, FontWeight::medium)).fixedSize(),
                          View(minimum)
                              .font(Font::system(side * 0.14, FontWeight::semibold))
                              .fixedSize()
                              .offset(-radius * 0.5, radius * 0.62),
                          View(maximum)
                              .font(Font::system(side * 0.14, FontWeight::semibold))
                              .fixedSize()
                              .offset(radius * 0.5, radius * 0.62),
                      })
            .frame(proxy.size.width, proxy.size.height);
    });
}

std::string localeIntegerText(long long value) {
    chart::AxisLabelFormatter formatter;
    return formatter.number(static_cast<double>(value), 0);
}

}  // namespace platform::widgetkit
