// The example component of platform/chart/README.md and its test: keep the two in step.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/chart/Charts.h"
#include "platform/core/Calendar.h"
#include "platform/core/Locale.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/TimeZone.h"
#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"

namespace view = platform::view;
namespace core = platform::core;

namespace {

// One hour of the chart.
struct HumidityPoint {
    int id = 0;  // the hour of day
    core::Date hour;
    std::optional<int> value;  // percent
    bool animate = false;      // drawn at 0 until the rise reaches it
    friend bool operator==(const HumidityPoint&, const HumidityPoint&) = default;
};

int hourOfDay(core::Date date) {
    return int(core::Calendar::current().component(core::CalendarUnit::hour, date));
}

// An hourly humidity chart: a blue line over a light area, rising from 0 when it appears; a
// finger dragged over it selects an hour (a dashed rule with a box); an orange rule marks now.
struct HumidityChart {
    std::vector<HumidityPoint> points;  // the day's hours, in order
    core::Date now;

    struct State : view::ViewState {
        view::State<std::vector<HumidityPoint>> points;
        view::State<std::optional<HumidityPoint>> selected{this, std::nullopt};
        view::State<double> plotWidth{this, 0};
        view::State<bool> nowShown{this, true};
        explicit State(const HumidityChart& chart) : points(this, chart.points) {}
    };

    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        using namespace platform::chart;
        const auto& points = *state.points;
        const auto& selected = *state.selected;
        const int nowHour = hourOfDay(now);
        const int nowValue = nowHour < int(points.size()) ? points[nowHour].value.value_or(0) : 0;

        return Chart(points,
                     [&](const HumidityPoint& p) {
                         const auto x = PlottableValue::value("Hour", p.hour, core::CalendarUnit::hour);
                         const auto y =
                             PlottableValue::value("Humidity", p.animate ? p.value.value_or(0) : 0);
                         ChartContent content{
                             LineMark(x, y)
                                 .foregroundStyle(Color::blue().gradient())
                                 .interpolationMethod(InterpolationMethod::catmullRom),
                             AreaMark(x, y)
                                 .foregroundStyle(Color::blue().opacity(0.3).gradient())
                                 .interpolationMethod(InterpolationMethod::catmullRom),
                         };
                         if (selected && selected->id == p.id) {
                             // Beside the rule near the ends, above it elsewhere.
                             const auto side = p.id < 3    ? AnnotationPosition::topTrailing
                                               : p.id > 20 ? AnnotationPosition::topLeading
                                                           : AnnotationPosition::top;
                             content.add(
                                 RuleMark(PlottableValue::value("Hour", p.hour))
                                     .lineStyle(StrokeStyle{2, LineCap::butt, LineJoin::miter, 2, {2}, 5})
                                     .offset(*state.plotWidth / double(points.size()) / 2, 0)
                                     .annotation(side, valueBox(p)));
                         }
                         // Every point emits the same rule: identical marks draw once, and a
                         // caption given as a closure is made once, for the rule that shows.
                         if (*state.nowShown)
                             content.add(RuleMark(PlottableValue::value("Hour", now))
                                             .foregroundStyle(Color::orange())
                                             .annotation(AnnotationPosition::automatic, [nowValue] {
                                                 return Text(std::to_string(nowValue) + "%")
                                                     .font(Font::caption())
                                                     .bold()
                                                     .foregroundColor(Color::orange());
                                             }));
                         return content;
                     })
            .chartYScale(0, 100)
            .chartOverlay([&state, points](const ChartProxy& proxy) {
                return GeometryReader([&state, points, proxy](const GeometryProxy&) {
                    return Rectangle()
                        .fill(Color::clear())
                        .contentShape(Rectangle())
                        .gesture(DragGesture{}
                                     .onChanged([&state, points, proxy](const DragGesture::Value& drag) {
                                         state.nowShown = false;
                                         const auto date = proxy.value(drag.location.x);
                                         if (!date) return;
                                         for (const auto& p : points)
                                             if (hourOfDay(p.hour) == hourOfDay(*date)) {
                                                 state.selected = p;
                                                 state.plotWidth = proxy.plotAreaSize().width;
                                                 return;
                                             }
                                     })
                                     .onEnded([&state](const DragGesture::Value&) {
                                         state.nowShown = true;
                                         state.selected = std::nullopt;
                                     }));
                });
            })
            .frame(std::nullopt, 250)
            .onAppear([&state] {
                // All points rise together, each in its own transaction.
                for (std::size_t k = 0; k < state.points->size(); ++k)
                    core::mainAsync([points = state.points.binding(), k] {
                        withAnimation(Animation::easeOut(0.5), [&] {
                            auto changed = points.get();
                            if (k < changed.size()) changed[k].animate = true;
                            points.set(std::move(changed));
                        });
                    });
            });
    }

    static view::View valueBox(const HumidityPoint& p) {
        using namespace platform::view;
        char time[8];
        std::snprintf(time, sizeof time, "%02d:00", p.id);
        return VStack(alignment::center, 6,
                      {Text(std::string(time)).font(Font::caption()).bold().foregroundColor(Color::black()),
                       Text(std::to_string(p.value.value_or(0)) + "%")
                           .font(Font::title3())
                           .bold()
                           .foregroundColor(Color::black())})
            .padding(Edge::horizontal, 10)
            .padding(Edge::vertical, 4)
            .background(RoundedRectangle(6, RoundedCornerStyle::continuous)
                            .fill(Color::white())
                            .shadow(Color::black().opacity(0.33), 2, 0, 0));
    }
};

std::vector<HumidityPoint> day(core::Date start) {
    std::vector<HumidityPoint> points;
    for (int h = 0; h < 24; ++h) points.push_back({h, start.addingTimeInterval(h * 3600.0), 50 + h, false});
    return points;
}

TEST(HumidityChartTest, RisesThenFollowsTheFinger) {
    core::TimeZone::setDefault(core::TimeZone::gmt());
    core::Locale::setCurrent(core::Locale("en_US"));
    core::ManualMainQueue::installNew();
    const core::Date start{1773100800};  // 10 March 2026, 00:00 GMT
    view::testing::Scene scene(
        view::View(HumidityChart{day(start), start.addingTimeInterval(14 * 3600 + 50 * 60)})
            .padding(view::EdgeInsets{70, 0, 10, 0}),
        {393, 330});
    scene.runUntilIdle();
    const auto& layout = *platform::chart::layoutOf(*scene.find("Chart"));

    // Half-way through the rise, eased out; then at the values.
    scene.advance(0.25);
    const double eased = view::Animation::easeOut(0.5).progress(0.25);
    EXPECT_NEAR(layout.marks[layout.lineSeries[10]].y, 60 * eased, 1e-6);
    scene.advance(0.25);
    EXPECT_DOUBLE_EQ(layout.marks[layout.lineSeries[10]].y, 60);
    EXPECT_TRUE(scene.findText("64%"));  // the orange rule's caption: the value at 14:00

    // A finger held over the band of 12:00 selects it: the rule in the band's middle, the box above.
    const auto& plot = layout.plotFrame;
    const double band = plot.width() / 24;
    auto& pointer = scene.pointer();
    pointer.down({plot.minX() + 11.5 * band, plot.midY()});
    pointer.move({plot.minX() + 12.5 * band, plot.midY()});
    scene.runUntilIdle();
    ASSERT_TRUE(scene.findText("12:00")) << scene.dump();
    EXPECT_TRUE(scene.findText("62%"));
    EXPECT_FALSE(scene.findText("64%"));
    const auto rules = layout.ofKind(platform::chart::MarkKind::rule);
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_NEAR(rules[0]->position.x, plot.minX() + 12.5 * band, 1e-6);
    EXPECT_NEAR(rules[0]->annotationFrames[0].midX(), rules[0]->position.x, 1e-6);
    scene.writePNG(std::string(STRATOVANE_BINARY_DIR) + "/chart-snapshots/humidity-example-selected.png");

    pointer.up({plot.minX() + 12.5 * band, plot.midY()});
    scene.runUntilIdle();
    EXPECT_FALSE(scene.findText("12:00"));
    EXPECT_TRUE(scene.findText("64%"));
    scene.writePNG(std::string(STRATOVANE_BINARY_DIR) + "/chart-snapshots/humidity-example.png");
    core::TimeZone::resetDefault();
    core::Locale::setCurrent(std::nullopt);
}

}  // namespace
