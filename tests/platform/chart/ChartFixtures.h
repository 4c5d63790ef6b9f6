#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/chart/Charts.h"
#include "platform/core/Calendar.h"
#include "platform/core/Locale.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/TimeZone.h"
#include "platform/core/UUID.h"
#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"

// The chart tests' shared pieces (the benchmark's too): hourly points of one day, the marks
// the instrument pages draw over them, a pinned locale and time zone.
namespace chart_fixtures {

namespace core = platform::core;
namespace view = platform::view;
using namespace platform::chart;

// 10 March 2026, 00:00 GMT.
inline core::Date dayStart() {
    return core::Date{1773100800};
}
inline core::Date hour(int h, int minutes = 0) {
    return dayStart().addingTimeInterval(h * 3600.0 + minutes * 60.0);
}

struct HourPoint {
    core::UUID id;
    core::Date hour;
    std::optional<double> value;
    bool animate = true;
};

inline std::vector<HourPoint> hourlyPoints(const std::vector<double>& values, bool animate = true) {
    std::vector<HourPoint> points;
    for (std::size_t i = 0; i < values.size(); ++i) points.push_back({{}, hour(int(i)), values[i], animate});
    return points;
}

// A gentle day: 24 values between `low` and `high`.
inline std::vector<double> dayCurve(double low, double high) {
    std::vector<double> values;
    for (int h = 0; h < 24; ++h)
        values.push_back(std::round(low + (high - low) * (0.5 - 0.5 * std::cos((h - 3) * M_PI / 12))));
    return values;
}

inline PlottableValue hourX(const HourPoint& p) {
    return PlottableValue::value("Department", p.hour, core::CalendarUnit::hour);
}
inline PlottableValue valueY(const HourPoint& p) {
    return PlottableValue::value("Profit", p.animate ? p.value.value_or(0) : 0.0);
}

inline view::StrokeStyle dashedRule() {
    return view::StrokeStyle{2, view::LineCap::butt, view::LineJoin::miter, 2, {2}, 5};
}

// The white box with the time and the value that the selection rule carries.
inline view::View valueBox(const std::string& time, const std::string& value) {
    using namespace platform::view;
    return VStack(alignment::center, 6,
                  {Text(time).font(Font::caption()).bold().foregroundColor(Color::black()),
                   Text(value).font(Font::title3()).bold().foregroundColor(Color::black())})
        .padding(Edge::horizontal, 10)
        .padding(Edge::vertical, 4)
        .background(RoundedRectangle(6, RoundedCornerStyle::continuous)
                        .fill(Color::white())
                        .shadow(Color::black().opacity(0.33), 2, 0, 0));
}

// The dashed rule of a selected point, half a band to the right, with its box.
inline Mark selectionRule(const HourPoint& p, double plotWidth, std::size_t count,
                          AnnotationPosition position, const std::string& value) {
    char time[8];
    const int h = int(std::floor((p.hour.timeIntervalSince1970 - dayStart().timeIntervalSince1970) / 3600));
    std::snprintf(time, sizeof time, "%02d:00", ((h % 24) + 24) % 24);
    return RuleMark(PlottableValue::value("Hour", p.hour))
        .lineStyle(dashedRule())
        .offset(plotWidth / double(count) / 2, 0)
        .annotation(position, view::alignment::center, std::nullopt, valueBox(time, value));
}

// The orange rule at an instant with its caption (made only for the rule that shows: every
// point emits one).
inline Mark nowRule(core::Date at, const std::string& caption) {
    using namespace platform::view;
    return RuleMark(PlottableValue::value("Hour", at))
        .foregroundStyle(Color::orange())
        .annotation(AnnotationPosition::automatic, [caption] {
            return Text(caption).font(Font::caption()).bold().foregroundColor(Color::orange());
        });
}

// Pins what the axes read: the device's zone and locale.
class PinnedDevice {
  public:
    explicit PinnedDevice(const char* locale = "en_US") {
        core::TimeZone::setDefault(core::TimeZone::gmt());
        core::Locale::setCurrent(core::Locale(locale));
        core::ManualMainQueue::installNew();
    }
    ~PinnedDevice() {
        core::TimeZone::resetDefault();
        core::Locale::setCurrent(std::nullopt);
    }
};

// The first chart of a scene and its layout.
inline const ChartLayout& layoutIn(const view::testing::Scene& scene) {
    return *layoutOf(*scene.find("Chart"));
}

}  // namespace chart_fixtures
