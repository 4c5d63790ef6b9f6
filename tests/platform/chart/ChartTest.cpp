// The chart's laid-out marks and scales: bands, domains, series, identical marks,
// annotations and animated values.
#include <gtest/gtest.h>

#include <algorithm>

#include "ChartFixtures.h"
#include "platform/view/Pixels.h"
#include "support/AppLanguage.h"

namespace {

using namespace chart_fixtures;
using namespace platform::view;
using platform::view::testing::Scene;

const Size kSize{393, 250};

TEST(ChartTest, PlacesPointsAtBandCentresAndBarsInTheirBands) {
    PinnedDevice device;
    const auto points = hourlyPoints(dayCurve(2, 9));
    Scene scene(Chart(points,
                      [](const HourPoint& p) -> ChartContent {
                          return {PointMark(hourX(p), valueY(p)), BarMark(hourX(p), valueY(p))};
                      })
                    .chartYScale(0, 12),
                kSize);
    scene.runUntilIdle();
    const auto& layout = layoutIn(scene);
    const Rect& plot = layout.plotFrame;
    EXPECT_EQ(plot.minX(), 0);  // the plot starts at the chart's leading edge
    const double band = plot.width() / 24;
    const auto marks = layout.ofKind(MarkKind::point);
    const auto bars = layout.ofKind(MarkKind::bar);
    ASSERT_EQ(marks.size(), 24u);
    ASSERT_EQ(bars.size(), 24u);
    for (int h = 0; h < 24; ++h) {
        SCOPED_TRACE(h);
        EXPECT_EQ(marks[h]->x.start, hour(h).timeIntervalSince1970);
        EXPECT_EQ(marks[h]->x.end, hour(h + 1).timeIntervalSince1970);
        EXPECT_NEAR(marks[h]->position.x, (h + 0.5) * band, 1e-9);
        EXPECT_NEAR(marks[h]->position.y, layout.y.position(*points[h].value), 1e-9);
        // A bar fills its band less a point on each side, from 0 up to its value.
        EXPECT_NEAR(bars[h]->frame.minX(), h * band + 1, 1e-9);
        EXPECT_NEAR(bars[h]->frame.maxX(), (h + 1) * band - 1, 1e-9);
        EXPECT_NEAR(bars[h]->frame.maxY(), plot.maxY(), 1e-9);
        EXPECT_NEAR(bars[h]->frame.minY(), layout.y.position(*points[h].value), 1e-9);
    }
}

TEST(ChartTest, XDomainCoversEveryMark) {
    PinnedDevice device;
    struct Case {
        const char* name;
        std::optional<core::Date> rule;
        core::Date lower, upper;
    };
    const Case cases[] = {
        {"hours only: band ends", std::nullopt, hour(0), hour(24)},
        {"a rule inside the day", hour(14, 50), hour(0), hour(24)},
        {"a rule on the next day", hour(25, 30), hour(0), hour(25, 30)},
        {"a rule on the day before", hour(-2), hour(-2), hour(24)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto points = hourlyPoints(dayCurve(2, 9));
        Scene scene(Chart(points,
                          [&](const HourPoint& p) -> ChartContent {
                              ChartContent content{LineMark(hourX(p), valueY(p))};
                              if (c.rule) content.add(nowRule(*c.rule, "9°C"));
                              return content;
                          })
                        .chartYScale(0, 10),
                    kSize);
        scene.runUntilIdle();
        const auto& x = *layoutIn(scene).x;
        EXPECT_EQ(x.domainLower, c.lower.timeIntervalSince1970);
        EXPECT_EQ(x.domainUpper, c.upper.timeIntervalSince1970);
    }
}

TEST(ChartTest, YScaleTakesTheExplicitDomainAndDrawsMarksOutsideIt) {
    PinnedDevice device;
    struct Case {
        const char* name;
        double lower, upper;
        double inside;  // a value in the domain
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {"Int domain", 29, 50, 41, {"30", "35", "40", "45", "50"}},
        {"Float domain", float(29.7), float(30.2), 30.1, {"29.7", "29.8", "29.9", "30", "30.1", "30.2"}},
        {"Int domain below zero", -5, 10, -3, {"-5", "0", "5", "10"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first point has not risen yet: it stands at 0, outside the domain unless it holds 0.
        auto points = hourlyPoints(std::vector<double>(24, c.inside));
        points[0].animate = false;
        Scene scene(
            Chart(points, [](const HourPoint& p) -> ChartContent { return PointMark(hourX(p), valueY(p)); })
                .chartYScale(c.lower, c.upper),
            kSize);
        scene.runUntilIdle();
        const auto& layout = layoutIn(scene);
        const Rect& plot = layout.plotFrame;
        EXPECT_EQ(layout.y.domainLower, c.lower);
        EXPECT_EQ(layout.y.domainUpper, c.upper);
        const auto marks = layout.ofKind(MarkKind::point);
        EXPECT_NEAR(marks[1]->position.y,
                    plot.maxY() - (c.inside - c.lower) / (c.upper - c.lower) * plot.height(), 1e-6);
        EXPECT_NEAR(marks[0]->position.y, plot.maxY() - (0 - c.lower) / (c.upper - c.lower) * plot.height(),
                    1e-6);
        if (c.lower > 0) {
            EXPECT_GT(marks[0]->position.y, plot.maxY());  // drawn below the plot
        }
        std::vector<std::string> labels;
        for (const auto& tick : layout.yTicks) {
            labels.push_back(tick.label);
            // Labels on the trailing side, centred on their grid lines, inside the frame.
            EXPECT_EQ(tick.labelFrame.minX(), plot.maxX() + 4);
            EXPECT_NEAR(tick.labelFrame.midY(), tick.position, 1e-9);
            EXPECT_LE(tick.labelFrame.maxX(), layout.frame.maxX());
        }
        EXPECT_EQ(labels, c.labels);
    }
}

TEST(ChartTest, AnAutomaticYDomainIncludesZeroAndRoundNumbers) {
    PinnedDevice device;
    const auto points = hourlyPoints(dayCurve(1003, 1017));
    Scene scene(
        Chart(points, [](const HourPoint& p) -> ChartContent { return LineMark(hourX(p), valueY(p)); }),
        kSize);
    scene.runUntilIdle();
    EXPECT_EQ(layoutIn(scene).y.domainLower, 0);
    EXPECT_EQ(layoutIn(scene).y.domainUpper, 1200);
}

TEST(ChartTest, LineAndAreaMarksMakeOneSeriesEachInXOrder) {
    PinnedDevice device;
    auto points = hourlyPoints(dayCurve(10, 80));
    std::reverse(points.begin(), points.end());
    std::swap(points[3], points[17]);
    // Even hours emit the area first, odd hours the line: still one line and one area.
    Scene scene(Chart(points,
                      [](const HourPoint& p) -> ChartContent {
                          const bool even = int(p.hour.timeIntervalSince1970 / 3600) % 2 == 0;
                          const Mark line = LineMark(hourX(p), valueY(p));
                          const Mark area = AreaMark(hourX(p), valueY(p));
                          return even ? ChartContent{area, line} : ChartContent{line, area};
                      })
                    .chartYScale(0, 100),
                kSize);
    scene.runUntilIdle();
    const auto& layout = layoutIn(scene);
    for (const auto* series : {&layout.lineSeries, &layout.areaSeries}) {
        ASSERT_EQ(series->size(), 24u);
        const auto vertices = layout.vertices(*series);
        for (int h = 0; h < 24; ++h)
            EXPECT_EQ(layout.marks[(*series)[h]].x.start, hour(h).timeIntervalSince1970) << h;
        EXPECT_TRUE(std::is_sorted(vertices.begin(), vertices.end(),
                                   [](const Point& a, const Point& b) { return a.x < b.x; }));
    }
    // The kind emitted first draws first: the first point (hour 23, odd) emits the line first.
    EXPECT_EQ(layout.marks.front().kind, MarkKind::line);
    EXPECT_EQ(layout.marks.back().kind, MarkKind::area);
}

TEST(ChartTest, IdenticalMarksAtOnePlaceDrawOnce) {
    PinnedDevice device;
    const auto points = hourlyPoints(dayCurve(2, 9));
    Scene scene(Chart(points,
                      [&](const HourPoint& p) -> ChartContent {
                          ChartContent content{LineMark(hourX(p), valueY(p))};
                          if (p.hour == hour(5))
                              content.add(selectionRule(p, 360, 24, AnnotationPosition::top, "4°C"));
                          content.add(nowRule(hour(14, 50), "9°C"));
                          return content;
                      })
                    .chartYScale(0, 10),
                kSize);
    scene.runUntilIdle();
    const auto& layout = layoutIn(scene);
    EXPECT_EQ(layout.ofKind(MarkKind::rule).size(), 2u);  // the selection and one "now" rule
    EXPECT_EQ(scene.findAll("ChartAnnotation").size(), 2u);
    const auto texts = scene.texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "9°C"), 1);
    // The plotted values' labels name them; they are never drawn.
    for (const char* label : {"Department", "Profit", "Hour"})
        EXPECT_EQ(std::count(texts.begin(), texts.end(), label), 0) << label;
}

TEST(ChartTest, MarksBesideAForEachDrawOnceWhateverTheData) {
    PinnedDevice device;
    for (const auto& points : {hourlyPoints(dayCurve(2, 9)), std::vector<HourPoint>{}}) {
        Scene scene(VStack({Chart(ChartContent{ForEach(points,
                                                       [](const HourPoint& p) -> ChartContent {
                                                           return LineMark(hourX(p), valueY(p));
                                                       }),
                                               nowRule(hour(14, 50), "9°C")})
                                .chartYScale(0, 10),
                            // The view layer's ForEach stays at hand beside the chart's.
                            ForEach(std::vector<int>{1, 2}, [](int i) { return Text(std::to_string(i)); })}),
                    kSize);
        scene.runUntilIdle();
        const auto& layout = layoutIn(scene);
        EXPECT_EQ(layout.lineSeries.size(), points.size());
        ASSERT_EQ(layout.ofKind(MarkKind::rule).size(), 1u);
        EXPECT_EQ(layout.ofKind(MarkKind::rule)[0]->key, "c/rule0");
        EXPECT_TRUE(scene.findText("9°C"));
        EXPECT_TRUE(scene.findText("2"));
    }
}

TEST(ChartTest, MakesAnnotationsGivenAsClosuresOnlyForMarksThatShow) {
    PinnedDevice device;
    const auto points = hourlyPoints(dayCurve(2, 9));
    int made = 0;
    Scene scene(Chart(points,
                      [&](const HourPoint& p) -> ChartContent {
                          return {LineMark(hourX(p), valueY(p)),
                                  RuleMark(PlottableValue::value("Hour", hour(14, 50)))
                                      .foregroundStyle(Color::orange())
                                      .annotation(AnnotationPosition::automatic, [&made] {
                                          ++made;
                                          return Text(std::string("9°C"));
                                      })};
                      })
                    .chartYScale(0, 10),
                kSize);
    scene.runUntilIdle();
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(scene.findText("9°C"));
}

// A day's chart of two points, from 00:00 to 24:00, with `rule` over it.
Chart dayWithRule(Mark rule) {
    return Chart(ChartContent{
                     std::move(rule),
                     PointMark(PlottableValue::value("Department", hour(0), core::CalendarUnit::hour),
                               PlottableValue::value("Profit", 1)),
                     PointMark(PlottableValue::value("Department", hour(23), core::CalendarUnit::hour),
                               PlottableValue::value("Profit", 1)),
                 })
        .chartYScale(0, 2);
}

TEST(ChartTest, PlacesAnnotationsByPositionAgainstTheirRule) {
    PinnedDevice device;
    struct Case {
        AnnotationPosition position;
        std::optional<double> spacing;
        double x, y;  // the expected origin, from the rule's x and the plot's top (or middle)
        bool fromMiddle = false;
    };
    const Case cases[] = {
        {AnnotationPosition::top, std::nullopt, -20, -4 - 20},
        {AnnotationPosition::automatic, std::nullopt, -20, -4 - 20},
        {AnnotationPosition::topLeading, std::nullopt, -40, -4 - 20},
        {AnnotationPosition::topTrailing, std::nullopt, 0, -4 - 20},
        {AnnotationPosition::top, 10, -20, -10 - 20},
        {AnnotationPosition::overlay, std::nullopt, -20, -10, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.position));
        Scene scene(dayWithRule(RuleMark(PlottableValue::value("Hour", hour(12)))
                                    .offset(7, 0)
                                    .annotation(c.position, alignment::center, c.spacing,
                                                Rectangle().fill(Color::red()).frame(40, 20))),
                    kSize);
        scene.runUntilIdle();
        const auto& layout = layoutIn(scene);
        const auto* rule = layout.ofKind(MarkKind::rule).front();
        const double ruleX = layout.x->position(hour(12).timeIntervalSince1970) + 7;
        EXPECT_NEAR(rule->position.x, ruleX, 1e-9);
        const double y0 = c.fromMiddle ? layout.plotFrame.midY() : layout.plotFrame.minY();
        const Rect expected{{ruleX + c.x, y0 + c.y}, {40, 20}};
        EXPECT_EQ(rule->annotationFrames.at(0), expected);
        EXPECT_EQ(scene.find("ChartAnnotation")->frame(), expected);
    }
}

TEST(ChartTest, AnAutomaticAnnotationStaysInsideTheChartsFrameSideways) {
    PinnedDevice device;
    for (const int at : {0, 12, 24}) {
        SCOPED_TRACE(at);
        Scene scene(
            dayWithRule(
                RuleMark(PlottableValue::value("Hour", hour(0).addingTimeInterval(at * 3600.0)))
                    .annotation(AnnotationPosition::automatic, Rectangle().fill(Color::red()).frame(80, 20))),
            kSize);
        scene.runUntilIdle();
        const auto& layout = layoutIn(scene);
        const Rect box = layout.ofKind(MarkKind::rule).front()->annotationFrames.at(0);
        EXPECT_GE(box.minX(), layout.frame.minX() - 1e-9);
        EXPECT_LE(box.maxX(), layout.frame.maxX() + 1e-9);
        if (at == 12) {
            EXPECT_NEAR(box.midX(), layout.ofKind(MarkKind::rule).front()->position.x, 1e-9);
        }
    }
}

TEST(ChartTest, AValueBoxAboveThePlotOverflowsTheChartsFrame) {
    PinnedDevice device;
    const auto points = hourlyPoints(dayCurve(2, 9));
    Scene scene(
        VStack({Chart(points,
                      [&](const HourPoint& p) -> ChartContent {
                          ChartContent content{LineMark(hourX(p), valueY(p))};
                          if (p.hour == hour(1))
                              content.add(selectionRule(p, 370, 24, AnnotationPosition::topTrailing, "3°C"));
                          return content;
                      })
                    .chartYScale(0, 10)
                    .frame(std::nullopt, 250)})
            .padding(EdgeInsets{80, 0, 0, 0}),
        {393, 330});
    scene.runUntilIdle();
    const auto& layout = layoutIn(scene);
    const auto* rule = layout.ofKind(MarkKind::rule).front();
    const Rect box = rule->annotationFrames.at(0);
    EXPECT_NEAR(box.maxY(), layout.plotFrame.minY() - 4, 1e-9);
    EXPECT_LT(box.minY(), layout.frame.minY());
    EXPECT_NEAR(box.minX(), rule->position.x, 1e-9);
    const Rect time = scene.findText("01:00")->frame();
    EXPECT_TRUE(time.minY() > box.minY() && time.maxY() < box.maxY() && time.minX() > box.minX());
}

TEST(ChartTest, CentresOverlayAnnotationsOnTheirPoints) {
    PinnedDevice device;
    const auto points = hourlyPoints(dayCurve(2, 9));
    Scene scene(Chart(points,
                      [](const HourPoint& p) -> ChartContent {
                          return PointMark(hourX(p), valueY(p))
                              .symbolSize(0)
                              .annotation(AnnotationPosition::overlay,
                                          Image("1000_day").resizable().scaledToFit().frame(35, 35));
                      })
                    .chartYScale(0, 11),
                kSize);
    scene.runUntilIdle();
    const auto& layout = layoutIn(scene);
    const auto marks = layout.ofKind(MarkKind::point);
    ASSERT_EQ(marks.size(), 24u);
    for (const auto* mark : marks) {
        EXPECT_EQ(mark->frame.size, (Size{0, 0}));
        const Rect icon = mark->annotationFrames.at(0);
        EXPECT_EQ(icon.size, (Size{35, 35}));
        EXPECT_NEAR(icon.midX(), mark->position.x, 1e-9);
        EXPECT_NEAR(icon.midY(), mark->position.y, 1e-9);
    }
}

// A day of hours on a page's chart, in each of the app's languages: a label at 00:00, 06:00,
// 12:00 and 18:00, each under the plot; the day's closing midnight keeps its grid line but no
// label, however short the language writes it.
TEST(ChartTest, TheHourAxisLabelsTheDaysHoursInEveryLanguage) {
    struct Case {
        const char* language;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {"en", {"12\u202FAM", "6\u202FAM", "12\u202FPM", "6\u202FPM"}},
        {"it", {"00", "06", "12", "18"}},
        {"es", {"0", "6", "12", "18"}},
        {"fr", {"00 h", "06 h", "12 h", "18 h"}},
        {"de", {"00 Uhr", "06 Uhr", "12 Uhr", "18 Uhr"}},
    };
    core::TimeZone::setDefault(core::TimeZone::gmt());
    core::ManualMainQueue::installNew();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        testing_support::AppLanguage app(c.language);
        const auto points = hourlyPoints(dayCurve(4, 14));
        Scene scene(Chart(points,
                          [](const HourPoint& p) -> ChartContent {
                              return {LineMark(hourX(p), valueY(p)), AreaMark(hourX(p), valueY(p))};
                          })
                        .chartYScale(0, 15),
                    {320, 250});
        scene.runUntilIdle();
        const auto& layout = layoutIn(scene);
        std::vector<std::string> labels;
        for (const auto& tick : layout.xTicks) {
            if (tick.label.empty()) continue;
            labels.push_back(tick.label);
            EXPECT_LE(tick.labelFrame.maxX(), layout.plotFrame.maxX()) << tick.label;
        }
        EXPECT_EQ(labels, c.labels);
        ASSERT_EQ(layout.xTicks.size(), 5u);
        EXPECT_EQ(layout.xTicks.back().value, hour(24).timeIntervalSince1970);
    }
    core::TimeZone::resetDefault();
}

TEST(ChartTest, AChartWithoutMarksDrawsItsAxesOverTheExplicitDomain) {
    PinnedDevice device;
    Scene scene(Chart(std::vector<HourPoint>{},
                      [](const HourPoint& p) -> ChartContent { return LineMark(hourX(p), valueY(p)); })
                    .chartYScale(-2, 2),
                kSize);
    scene.runUntilIdle();
    const auto& layout = layoutIn(scene);
    EXPECT_TRUE(layout.marks.empty());
    EXPECT_FALSE(layout.x);
    EXPECT_TRUE(layout.xTicks.empty());
    std::vector<double> values;
    for (const auto& tick : layout.yTicks) values.push_back(tick.value);
    EXPECT_EQ(values, (std::vector<double>{-2, -1, 0, 1, 2}));
}

// Points that rise from 0 when the chart appears, each in its own transaction, as the
// instrument pages make them.
struct RisePoint {
    int id = 0;
    core::Date hour;
    double value = 0;
    bool animate = false;
    friend bool operator==(const RisePoint&, const RisePoint&) = default;
};

struct RisingChart {
    std::vector<RisePoint> points;
    struct State : ViewState {
        platform::view::State<std::vector<RisePoint>> points;
        explicit State(const RisingChart& chart) : points(this, chart.points) {}
    };
    View body(State& state, Context&) const {
        return Chart(*state.points,
                     [](const RisePoint& p) -> ChartContent {
                         const auto x = PlottableValue::value("Department", p.hour, core::CalendarUnit::hour);
                         const auto y = PlottableValue::value("Profit", p.animate ? p.value : 0);
                         return {LineMark(x, y), AreaMark(x, y), BarMark(x, y)};
                     })
            .chartYScale(0, 20)
            .onAppear([&state] {
                for (std::size_t k = 0; k < state.points->size(); ++k)
                    core::mainAsync([points = state.points.binding(), k] {
                        withAnimation(Animation::easeOut(0.5), [&] {
                            auto v = points.get();
                            v[k].animate = true;
                            points.set(v);
                        });
                    });
            });
    }
};

TEST(ChartTest, MarkValuesRiseAlongTheirTransactionsOnTheClock) {
    PinnedDevice device;
    std::vector<RisePoint> points;
    for (int h = 0; h < 24; ++h) points.push_back({h, hour(h), 4.0 + h / 2.0, false});
    Scene scene(RisingChart{points}, kSize);
    scene.runUntilIdle();
    const auto& layout = layoutIn(scene);
    const auto curve = Animation::easeOut(0.5);
    double elapsed = 0;
    for (double at : {0.0, 0.1, 0.25, 0.4, 0.5, 0.75}) {
        scene.advance(at - elapsed);
        elapsed = at;
        SCOPED_TRACE(at);
        const double p = at >= 0.5 ? 1 : curve.progress(at);
        for (int h : {0, 9, 23}) {
            const double shown = points[h].value * p;
            EXPECT_NEAR(layout.marks[layout.lineSeries[h]].y, shown, 1e-9);
            EXPECT_NEAR(layout.marks[layout.areaSeries[h]].y, shown, 1e-9);
            const auto* bar = layout.ofKind(MarkKind::bar)[h];
            EXPECT_NEAR(bar->frame.height(), layout.y.position(0) - layout.y.position(shown), 1e-9);
        }
    }
    EXPECT_FALSE(scene.graph().isAnimating());
}

// The window draws each frame of the rise anew: what it shows is the chart at that frame.
TEST(ChartTest, EachFrameOfARiseIsDrawnAnewInTheWindow) {
    PinnedDevice device;
    std::vector<RisePoint> points;
    for (int h = 0; h < 24; ++h) points.push_back({h, hour(h), 4.0 + h / 2.0, false});
    Scene scene(RisingChart{points}, kSize);
    windowFrame(scene.graph());
    scene.runUntilIdle();
    for (int frame = 0; frame < 6; ++frame) {
        SCOPED_TRACE(frame);
        std::vector<Rect> drawn;
        const Pixels window = windowFrame(scene.graph(), 2, &drawn);
        EXPECT_FALSE(drawn.empty());
        const auto d = difference(window, Pixels(scene.graph()), 1);
        EXPECT_LE(d.largest, 3);
        EXPECT_LT(d.shareBeyond, 0.001);
        scene.advance(0.1);
    }
}

TEST(ChartTest, AValueChangedWithoutAnimationJumps) {
    PinnedDevice device;
    std::vector<RisePoint> points;
    for (int h = 0; h < 24; ++h) points.push_back({h, hour(h), 10, true});
    Scene scene(RisingChart{points}, kSize);
    scene.runUntilIdle();
    scene.runAnimations();
    scene.state<RisingChart>().points.modify([](auto& v) { v[5].value = 16; });
    scene.runUntilIdle();
    EXPECT_EQ(layoutIn(scene).marks[layoutIn(scene).lineSeries[5]].y, 16);
    EXPECT_FALSE(scene.graph().isAnimating());
}

}  // namespace
