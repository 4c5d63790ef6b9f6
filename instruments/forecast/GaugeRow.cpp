#include "instruments/forecast/GaugeRow.h"

#include <algorithm>
#include <cmath>

#include "instruments/forecast/GaugeView.h"
#include "state/LocalizedString.h"
#include "ui/GaugeBackgroundView.h"

namespace view = platform::view;

double GaugeRow::barStartFraction() const {
    return gaugeFraction(gaugeData.minimunTrackValue - gaugeData.minimunValue,
                         gaugeData.maximimValue - gaugeData.minimunValue);
}

double GaugeRow::barWidthFraction() const {
    const double width = gaugeData.maximimValue - gaugeData.minimunValue;
    if (width == 0) return 0;
    return gaugeFraction(gaugeData.maximimTrackValue - gaugeData.minimunValue, width) - barStartFraction();
}

std::string GaugeRow::label(double bound) {
    // 2^63 is the first double beyond the 64-bit range.
    if (!std::isfinite(bound) || std::fabs(bound) >= 9223372036854775808.0) return "";
    const auto whole = static_cast<std::int64_t>(std::trunc(bound));
    return view::formatText(localizedString("%lld°", "GaugeRow"), {whole});
}

view::View GaugeRow::body() const {
    using namespace platform::view;
    const GaugeRow row = *this;
    View track =
        GeometryReader([row](const GeometryProxy& proxy) {
            const double width = proxy.size.width;
            return ZStack(alignment::leading,
                          {GaugeBackgroundView{},
                           View(GaugeView{row.gaugeData, row.startValueTemperature, row.endValueTemperature})
                               .frame(std::max(0.0, width * row.barWidthFraction()), std::nullopt)
                               .offset(width * row.barStartFraction(), 0)})
                .frame(width, 5, alignment::leading);
        }).frame(std::nullopt, 5);
    return HStack(alignment::center, std::nullopt,
                  {Text(label(gaugeData.minimunTrackValue))
                       .foregroundColor(Color::white())
                       .multilineTextAlignment(TextAlignment::trailing)
                       .frame(40, std::nullopt, alignment::trailing),
                   track,
                   Text(label(gaugeData.maximimTrackValue))
                       .foregroundColor(Color::white())
                       .multilineTextAlignment(TextAlignment::leading)
                       .frame(40, std::nullopt, alignment::leading)});
}
