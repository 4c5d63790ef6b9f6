#include "instruments/airquality/AirQualityRow.h"

#include <algorithm>

#include "instruments/airquality/AirQualityView.h"
#include "instruments/forecast/GaugeData.h"

namespace view = platform::view;

double AirQualityRow::trackStartRatio() const {
    return gaugeFraction(airQualityData.minimunTrackValue - airQualityData.minimunValue,
                         airQualityData.maximimValue - airQualityData.minimunValue);
}

double AirQualityRow::trackWidthRatio() const {
    return gaugeFraction(airQualityData.maximimTrackValue - airQualityData.minimunValue,
                         airQualityData.maximimValue - airQualityData.minimunValue) -
           trackStartRatio();
}

view::View AirQualityRow::body() const {
    using namespace platform::view;
    const AirQualityRow row = *this;
    View reader = GeometryReader([row](const GeometryProxy& proxy) {
                      const double width = proxy.size.width;
                      return ZStack(alignment::leading,
                                    {AirQualityBackgroundView{},
                                     View(AirQualityView{row.airQualityData, row.startValueTemperature,
                                                         row.endValueTemperature})
                                         .frame(std::max(0.0, width * row.trackWidthRatio()), std::nullopt)
                                         .offset(width * row.trackStartRatio(), 0)})
                          .frame(width, AirQualityView::kHeight, alignment::leading);
                  }).frame(std::nullopt, AirQualityView::kHeight);
    return HStack(alignment::center, std::nullopt, {std::move(reader)});
}
