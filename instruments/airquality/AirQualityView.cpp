#include "instruments/airquality/AirQualityView.h"

#include <algorithm>

#include "instruments/forecast/GaugeData.h"
#include "ui/AppColor.h"

namespace view = platform::view;

double AirQualityView::airQualityPosition(double value) const {
    const double lower = airQualityData.minimunTrackValue, upper = airQualityData.maximimTrackValue;
    if (value < lower) return 0;
    if (value > upper) return 1;
    return std::clamp(gaugeFraction(value - lower, upper - lower), 0.0, 1.0);
}

double AirQualityView::markerOffset(double width, double value) const {
    return std::max(0.0, width - kHeight) * airQualityPosition(value);
}

view::UnitPoint AirQualityView::gradientStartPoint() const {
    const double lower = airQualityData.minimunTrackValue, upper = airQualityData.maximimTrackValue;
    return {gaugeFraction(double(startValueTemperature) - lower, upper - lower), 0.5};
}

view::UnitPoint AirQualityView::gradientEndPoint() const {
    const double lower = airQualityData.minimunTrackValue, upper = airQualityData.maximimTrackValue;
    return {gaugeFraction(double(endValueTemperature) - lower, upper - lower), 0.5};
}

std::vector<view::Color> AirQualityView::airQualityGradientColors() {
    return {view::Color::blue(),        AppColor::hex(0x75FB4C, 1), AppColor::hex(0xFFFF54, 1),
            AppColor::hex(0xF2A93B, 1), AppColor::hex(0xEA3323, 1), AppColor::hex(0x75157C, 1),
            AppColor::hex(0x75140C, 1)};
}

view::View AirQualityView::body() const {
    using namespace platform::view;
    const AirQualityView scale = *this;
    return GeometryReader([scale](const GeometryProxy& proxy) {
               const double width = proxy.size.width;
               std::vector<View> layers{
                   Capsule(RoundedCornerStyle::continuous)
                       .fill(LinearGradient{Gradient(airQualityGradientColors()), scale.gradientStartPoint(),
                                            scale.gradientEndPoint()})
                       .frame(std::nullopt, kHeight)};
               if (scale.airQualityData.value) {
                   layers.push_back(ZStack({Circle(), Circle().fill(Color::black())})
                                        .frame(kHeight, kHeight)
                                        .accessibilityIdentifier("air_quality_marker")
                                        .offset(scale.markerOffset(width, *scale.airQualityData.value), 0));
               }
               return ZStack(alignment::leading, std::move(layers)).frame(width, kHeight, alignment::leading);
           })
        .frame(std::nullopt, kHeight);
}
