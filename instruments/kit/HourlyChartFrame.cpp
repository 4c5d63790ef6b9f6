#include "instruments/kit/HourlyChartFrame.h"

#include <utility>

#include "instruments/kit/ChartAnnotationBackground.h"
#include "weather/DateHelpers.h"

namespace view = platform::view;
using namespace platform::chart;

namespace hourly_chart {

view::View selectionBox(std::string time, std::string value) {
    using namespace platform::view;
    return VStack(alignment::center, 6,
                  {Text(std::move(time)).font(Font::caption()).bold().foregroundColor(Color::black()),
                   Text(std::move(value)).font(Font::title3()).bold().foregroundColor(Color::black())})
        .padding(Edge::horizontal, 10)
        .padding(Edge::vertical, 4)
        .background(chartAnnotationBackground());
}

view::View currentHourCaption(std::string text) {
    using namespace platform::view;
    return Text(std::move(text)).font(Font::caption()).bold().foregroundColor(Color::orange());
}

Mark selectionRule(platform::core::Date hour, double plotWidth, std::size_t count, AnnotationPosition side,
                   view::View box) {
    using namespace platform::view;
    const double half = count == 0 ? 0 : plotWidth / double(count) / 2;
    return RuleMark(PlottableValue::value("Hour", hour))
        .lineStyle(StrokeStyle{2, LineCap::butt, LineJoin::miter, 2, {2}, 5})
        .offset(half, 0)
        .annotation(side, alignment::center, std::nullopt, std::move(box));
}

Mark currentHourRule(platform::core::Date at, std::function<view::View()> caption) {
    return RuleMark(PlottableValue::value("Hour", at))
        .foregroundStyle(view::Color::orange())
        .annotation(AnnotationPosition::automatic, view::alignment::center, std::nullopt, std::move(caption));
}

view::View dragSurface(std::function<void(double x)> changed, std::function<void()> ended) {
    using namespace platform::view;
    return GeometryReader([changed = std::move(changed), ended = std::move(ended)](const GeometryProxy&) {
        return Rectangle()
            .fill(Color::clear())
            .contentShape(Rectangle())
            .gesture(DragGesture{.minimumDistance = 10, .coordinateSpace = CoordinateSpace::local}
                         .onChanged([changed](const DragGesture::Value& drag) { changed(drag.location.x); })
                         .onEnded([ended](const DragGesture::Value&) { ended(); }));
    });
}

PlottableValue hourValue(platform::core::Date hour) {
    return PlottableValue::value("Hour", hour, platform::core::CalendarUnit::hour);
}

std::string timeText(platform::core::Date hour) {
    return timeString(hour);
}

}  // namespace hourly_chart
