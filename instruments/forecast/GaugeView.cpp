#include "instruments/forecast/GaugeView.h"

#include <algorithm>
#include <cmath>

#include "ui/AppColor.h"

namespace view = platform::view;

namespace {

double mix(double a, double b, double t) {
    return a + (b - a) * t;
}

}  // namespace

double GaugeView::markerFraction(double v) const {
    const double dayMin = gaugeData.minimunTrackValue, dayMax = gaugeData.maximimTrackValue;
    if (v < dayMin) return 0;
    if (v > dayMax) return 1;
    return gaugeFraction(v - dayMin, dayMax - dayMin);
}

view::UnitPoint GaugeView::gradientStartPoint() const {
    const double dayMin = gaugeData.minimunTrackValue, dayMax = gaugeData.maximimTrackValue;
    return {gaugeFraction(static_cast<double>(startValueTemperature) - dayMin, dayMax - dayMin), 0.5};
}

view::UnitPoint GaugeView::gradientEndPoint() const {
    const double dayMin = gaugeData.minimunTrackValue, dayMax = gaugeData.maximimTrackValue;
    return {gaugeFraction(static_cast<double>(endValueTemperature) - dayMin, dayMax - dayMin), 0.5};
}

std::vector<view::Color> GaugeView::gradientColors() {
    return {view::Color::cyan(), AppColor::systemTeal(), view::Color::yellow(), view::Color::orange(),
            view::Color::red()};
}

view::Color GaugeView::scaleColor(double temperature) const {
    const std::vector<view::Color> colors = gradientColors();
    const double start = startValueTemperature, end = endValueTemperature;
    const double position = std::clamp(gaugeFraction(temperature - start, end - start), 0.0, 1.0);
    const double scaled = position * double(colors.size() - 1);
    const auto lower = std::min(static_cast<std::size_t>(scaled), colors.size() - 2);
    const double t = scaled - double(lower);
    // Teal follows the appearance: each appearance blends its own pair of colours.
    auto blend = [&](view::ColorScheme scheme) {
        const auto a = colors[lower].resolve(scheme), b = colors[lower + 1].resolve(scheme);
        return view::Color::rgb(mix(a.red, b.red, t), mix(a.green, b.green, t), mix(a.blue, b.blue, t),
                                mix(a.alpha, b.alpha, t));
    };
    return view::Color::adaptive(blend(view::ColorScheme::light), blend(view::ColorScheme::dark));
}

view::ShapeStyle GaugeView::barStyle() const {
    if (gaugeData.maximimTrackValue - gaugeData.minimunTrackValue == 0)
        return scaleColor(gaugeData.minimunTrackValue);
    return view::LinearGradient{view::Gradient(gradientColors()), gradientStartPoint(), gradientEndPoint()};
}

view::View GaugeView::body() const {
    using namespace platform::view;
    const GaugeView gauge = *this;
    return GeometryReader([gauge](const GeometryProxy& proxy) {
               const double width = proxy.size.width;
               std::vector<View> layers{
                   Capsule(RoundedCornerStyle::continuous).fill(gauge.barStyle()).frame(std::nullopt, 5)};
               if (gauge.gaugeData.value) {
                   // A 2-point white ring around a white disc inset by 2: one white dot.
                   layers.push_back(
                       Circle()
                           .fill(Color::white())
                           .frame(5, 5)
                           .accessibilityIdentifier("gauge_marker")
                           .offset((width - 5) * gauge.markerFraction(*gauge.gaugeData.value), 0));
               }
               return ZStack(alignment::leading, std::move(layers)).frame(width, 5, alignment::leading);
           })
        .frame(std::nullopt, 5);
}
