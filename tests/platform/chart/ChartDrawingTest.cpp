// Charts rendered headless at scale 2: sampled pixels, and a PNG of each variant for people
// to look at (<build>/chart-snapshots/).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "ChartFixtures.h"
#include "platform/view/Pixels.h"

namespace {

using namespace chart_fixtures;
using namespace platform::view;
using platform::view::testing::Scene;

std::string snapshot(const std::string& name) {
    const auto dir = std::filesystem::path(STRATOVANE_BINARY_DIR) / "chart-snapshots";
    std::filesystem::create_directories(dir);
    return (dir / (name + ".png")).string();
}

// The chart 250 points high in a page with room above it for the annotations.
const Size kPageSize{393, 330};
View page(View chart) {
    return VStack({chart.frame(std::nullopt, 250)}).padding(EdgeInsets{70, 0, 10, 0});
}

// The pixels of a colour in a rectangle.
int inked(const Pixels& px, const Rect& r, int red, int green, int blue) {
    int count = 0;
    for (double y = r.minY(); y < r.maxY(); y += 0.5)
        for (double x = r.minX(); x < r.maxX(); x += 0.5) count += near(px.at(x, y), red, green, blue, 24);
    return count;
}

const double kPlotWidthGuess = 370;  // the selection rules' offset needs the plot's width

Mark withCatmullRom(const Mark& mark) {
    return mark.interpolationMethod(InterpolationMethod::catmullRom);
}

// The variants the instrument pages draw, over one day's points.
struct Variant {
    const char* name;
    std::vector<double> values;
    double lower, upper;
    std::function<ChartContent(const HourPoint&)> marks;
    std::optional<int> selected;  // the dragged hour
    const char* value;            // its box's value text, or the "now" caption
};

Color uvColor(double v) {
    if (v <= 2) return Color::rgb(0.5255, 0.898, 0.9412);
    if (v <= 5) return Color::rgb(0.9922, 0.7882, 0.4549);
    if (v <= 7) return Color::rgb(0.9961, 0.5765, 0.2275);
    if (v <= 10) return Color::rgb(0.9961, 0.1961, 0.5098);
    return Color::rgb(0.6824, 0.4118, 0.9216);
}

std::vector<Variant> variants() {
    std::vector<double> uv(24, 0);
    for (int h = 6; h <= 20; ++h) uv[h] = std::round(11 * std::sin((h - 6) * M_PI / 14));
    std::vector<double> rain(24, 0);
    for (int h = 9; h <= 16; ++h) rain[h] = 0.4 * (h - 8) * (17 - h) / 4;
    return {
        {"temperature", dayCurve(-3, 8), -5, 10,
         [](const HourPoint& p) -> ChartContent {
             const double v = p.value.value_or(0);
             return {
                 PointMark(hourX(p), valueY(p))
                     .foregroundStyle((v <= 4 ? Color::blue() : Color::red()).gradient()),
                 withCatmullRom(LineMark(hourX(p), valueY(p)).foregroundStyle(Color::gray().opacity(0.5)))};
         },
         12, "6°C"},
        {"pressure", dayCurve(1009, 1016), 1004, 1021,
         [](const HourPoint& p) -> ChartContent {
             return withCatmullRom(LineMark(hourX(p), valueY(p)).foregroundStyle(Color::green()));
         },
         std::nullopt, "1014 mBar"},
        {"humidity", dayCurve(45, 90), 0, 100,
         [](const HourPoint& p) -> ChartContent {
             return {
                 withCatmullRom(LineMark(hourX(p), valueY(p)).foregroundStyle(Color::blue().gradient())),
                 withCatmullRom(
                     AreaMark(hourX(p), valueY(p)).foregroundStyle(Color::blue().opacity(0.3).gradient()))};
         },
         1, "88%"},
        {"wind", dayCurve(4, 27), 0, 29,
         [](const HourPoint& p) -> ChartContent {
             return {
                 withCatmullRom(LineMark(hourX(p), valueY(p)).foregroundStyle(Color::gray().gradient())),
                 withCatmullRom(
                     AreaMark(hourX(p), valueY(p)).foregroundStyle(Color::gray().opacity(0.3).gradient()))};
         },
         22, "21 km/h"},
        {"precipitation", rain, 0, 5,
         [](const HourPoint& p) -> ChartContent {
             return BarMark(hourX(p), valueY(p)).foregroundStyle(Color::blue().gradient());
         },
         std::nullopt, "1.4 mm"},
        {"uv", uv, 0, 12,
         [](const HourPoint& p) -> ChartContent {
             return BarMark(hourX(p), valueY(p)).foregroundStyle(uvColor(p.value.value_or(0)).gradient());
         },
         13, "10"},
        {"sky", dayCurve(3, 12), 0, 14,
         [](const HourPoint& p) -> ChartContent {
             const int h =
                 int(std::lround((p.hour.timeIntervalSince1970 - dayStart().timeIntervalSince1970) / 3600));
             const std::string icon = h % 2 ? "0000" : (h >= 6 && h <= 18 ? "1003_day" : "1000_night");
             return PointMark(hourX(p), valueY(p))
                 .symbolSize(0)
                 .annotation(AnnotationPosition::overlay,
                             Image(icon).resizable().scaledToFit().frame(35, 35));
         },
         std::nullopt, "12°C"},
        {"visibility", dayCurve(6, 12), 0, 14,
         [](const HourPoint& p) -> ChartContent {
             return {
                 withCatmullRom(LineMark(hourX(p), valueY(p)).foregroundStyle(Color::gray().gradient())),
                 withCatmullRom(
                     AreaMark(hourX(p), valueY(p)).foregroundStyle(Color::gray().opacity(0.3).gradient()))};
         },
         std::nullopt, "12 km"},
    };
}

View variantChart(const Variant& v) {
    const auto points = hourlyPoints(v.values);
    return Chart(points,
                 [&](const HourPoint& p) -> ChartContent {
                     ChartContent content = v.marks(p);
                     if (v.selected && p.hour == hour(*v.selected)) {
                         const auto side = *v.selected < 3    ? AnnotationPosition::topTrailing
                                           : *v.selected > 20 ? AnnotationPosition::topLeading
                                                              : AnnotationPosition::top;
                         content.add(selectionRule(p, kPlotWidthGuess, points.size(), side, v.value));
                     }
                     if (!v.selected) content.add(nowRule(hour(14, 50), v.value));
                     return content;
                 })
        .chartYScale(v.lower, v.upper);
}

TEST(ChartDrawingTest, WritesEachVariantAsPNG) {
    PinnedDevice device;
    for (const auto& v : variants()) {
        Scene scene(page(variantChart(v)), kPageSize);
        scene.runUntilIdle();
        EXPECT_TRUE(scene.writePNG(snapshot(v.name))) << v.name;
    }
    Scene dark(page(variantChart(variants()[2])), kPageSize);
    dark.setEnvironment([](EnvironmentValues& e) { e.colorScheme = ColorScheme::dark; });
    dark.runUntilIdle();
    EXPECT_TRUE(dark.writePNG(snapshot("humidity-dark")));
    Scene empty(page(Chart(std::vector<HourPoint>{},
                           [](const HourPoint& p) -> ChartContent { return LineMark(hourX(p), valueY(p)); })
                         .chartYScale(0, 2)),
                kPageSize);
    empty.runUntilIdle();
    EXPECT_TRUE(empty.writePNG(snapshot("empty")));
    Scene italian(page(variantChart(variants()[1])), kPageSize);
    core::Locale::setCurrent(core::Locale("it_IT"));
    italian.runUntilIdle();
    EXPECT_TRUE(italian.writePNG(snapshot("pressure-it")));
}

TEST(ChartDrawingTest, TheLinePassesThroughTheBandCentres) {
    PinnedDevice device;
    const auto values = dayCurve(2, 9);
    Scene scene(
        page(Chart(hourlyPoints(values),
                   [](const HourPoint& p) -> ChartContent {
                       return withCatmullRom(LineMark(hourX(p), valueY(p)).foregroundStyle(Color::blue()));
                   })
                 .chartYScale(0, 10)),
        kPageSize);
    scene.runUntilIdle();
    const auto& layout = layoutIn(scene);
    const Pixels px(scene.graph());
    const double band = layout.plotFrame.width() / 24;
    for (int h : {1, 5, 9, 14, 20}) {
        SCOPED_TRACE(h);
        const double x = layout.plotFrame.minX() + (h + 0.5) * band, y = layout.y.position(values[h]);
        EXPECT_TRUE(near(px.at(x, y), 0x00, 0x7A, 0xFF, 30));
        EXPECT_FALSE(near(px.at(x, y - 5), 0x00, 0x7A, 0xFF, 120));
        EXPECT_FALSE(near(px.at(x, y + 5), 0x00, 0x7A, 0xFF, 120));
    }
}

TEST(ChartDrawingTest, TheAreaFillsDownToZeroAtItsOpacity) {
    PinnedDevice device;
    Scene scene(
        page(Chart(hourlyPoints(std::vector<double>(24, 50)),
                   [](const HourPoint& p) -> ChartContent {
                       return AreaMark(hourX(p), valueY(p)).foregroundStyle(Color::blue().opacity(0.3));
                   })
                 .chartYScale(0, 100)),
        kPageSize);
    scene.runUntilIdle();
    const auto& layout = layoutIn(scene);
    const Pixels px(scene.graph());
    const double x = layout.plotFrame.minX() + 4.5 * layout.plotFrame.width() / 24;
    // 0.3 of the blue over white, from the value down to the baseline.
    for (double v : {30.0, 10.0, 1.0})
        EXPECT_TRUE(near(px.at(x, layout.y.position(v)), 178, 215, 255, 4)) << v;
    EXPECT_TRUE(near(px.at(x, layout.y.position(70)), 255, 255, 255, 2));
    EXPECT_TRUE(near(px.at(x, layout.y.position(0) + 1), 255, 255, 255, 2));
}

TEST(ChartDrawingTest, BarsFillTheirBandsInTheirOwnColours) {
    PinnedDevice device;
    const std::vector<double> values = {1, 2, 3, 5, 6, 7, 8, 10, 11, 13, 0, 0,
                                        1, 2, 3, 5, 6, 7, 8, 10, 11, 13, 0, 0};
    Scene scene(page(Chart(hourlyPoints(values),
                           [](const HourPoint& p) -> ChartContent {
                               return BarMark(hourX(p), valueY(p))
                                   .foregroundStyle(uvColor(p.value.value_or(0)).gradient());
                           })
                         .chartYScale(0, 12)),
                kPageSize);
    scene.runUntilIdle();
    const auto& layout = layoutIn(scene);
    const Pixels px(scene.graph());
    const double band = layout.plotFrame.width() / 24, bottom = layout.y.position(0);
    for (int h = 0; h < 10; ++h) {
        SCOPED_TRACE(h);
        const auto c = uvColor(values[h]).resolve(ColorScheme::light);
        EXPECT_TRUE(near(px.at((h + 0.5) * band, bottom - 1), int(c.red * 255), int(c.green * 255),
                         int(c.blue * 255), 8));
        // The top is the colour lightened by the standard gradient.
        EXPECT_GT(px.at((h + 0.5) * band, layout.y.position(values[h]) + 0.5).g,
                  int(c.green * 255) + (values[h] > 3 ? 10 : 0) - 1);
    }
    // The gap between two bands that no grid line crosses.
    EXPECT_TRUE(near(px.at(2 * band, bottom - 1), 255, 255, 255, 6));
    EXPECT_TRUE(near(px.at(2 * band + 1.25, bottom - 1), 0xFD, 0xC9, 0x74, 8));
}

TEST(ChartDrawingTest, TheDashedRuleStartsItsDashAtThePhaseHalfABandRight) {
    PinnedDevice device;
    auto points = hourlyPoints(dayCurve(2, 9));
    Scene scene(
        page(Chart(points,
                   [&](const HourPoint& p) -> ChartContent {
                       ChartContent content{LineMark(hourX(p), valueY(p)).foregroundStyle(Color::clear())};
                       if (p.hour == hour(12))
                           content.add(RuleMark(PlottableValue::value("Hour", p.hour))
                                           .lineStyle(dashedRule())
                                           .offset(kPlotWidthGuess / 24 / 2, 0));
                       return content;
                   })
                 .chartYScale(0, 10)),
        kPageSize);
    scene.runUntilIdle();
    const auto& layout = layoutIn(scene);
    const Pixels px(scene.graph());
    const double x = layout.x->position(hour(12).timeIntervalSince1970) + kPlotWidthGuess / 48;
    const double top = layout.plotFrame.minY();
    // Dashes of 2 and gaps of 2 from the top, 5 points into the pattern: on 1, off 2, on 2...
    struct Sample {
        double y;
        bool on;
    };
    for (const Sample& s : {Sample{0.5, true}, {2, false}, {4, true}, {6, false}, {8, true}, {10, false}}) {
        SCOPED_TRACE(s.y);
        const auto shown = px.at(x, top + s.y);
        EXPECT_TRUE(s.on ? near(shown, 0x00, 0x7A, 0xFF, 30) : near(shown, 255, 255, 255, 8));
    }
    EXPECT_TRUE(near(px.at(x - 1.5, top + 4), 255, 255, 255, 8));  // 2 points wide
    EXPECT_TRUE(near(px.at(x + 3, top + 4), 255, 255, 255, 8));
}

TEST(ChartDrawingTest, TheOrangeRuleCarriesItsCaptionAboveThePlot) {
    PinnedDevice device;
    Scene scene(page(variantChart(variants()[1])), kPageSize);  // pressure, idle
    scene.runUntilIdle();
    const auto& layout = layoutIn(scene);
    const Pixels px(scene.graph());
    const double x = layout.x->position(hour(14, 50).timeIntervalSince1970);
    EXPECT_TRUE(near(px.at(x, layout.plotFrame.midY() + 20), 0xFF, 0x95, 0x00, 30));
    const Node* caption = scene.findText("1014 mBar");
    ASSERT_TRUE(caption);
    const Rect frame = caption->frame();
    EXPECT_NEAR(frame.maxY(), layout.plotFrame.minY() - 4, 1e-9);
    EXPECT_NEAR(frame.midX(), x, 1e-9);
    EXPECT_GT(inked(px, frame, 0xFF, 0x95, 0x00), 20);
}

TEST(ChartDrawingTest, IconsAnnotateTheirPoints) {
    PinnedDevice device;
    Scene scene(page(variantChart(variants()[6])), kPageSize);  // sky
    scene.runUntilIdle();
    const auto& layout = layoutIn(scene);
    const Pixels px(scene.graph());
    const auto marks = layout.ofKind(MarkKind::point);
    ASSERT_EQ(marks.size(), 24u);
    for (int h : {0, 8, 12}) {  // even hours: condition icons
        const Rect icon = marks[h]->annotationFrames.at(0);
        EXPECT_GT(px.coverage(icon, {255, 255, 255, 255}), 0.1) << h;
    }
    // Between the icons of hours 12 and 13, well above them: nothing but grid.
    const Rect clear{{marks[12]->position.x, marks[12]->position.y - 60}, {6, 6}};
    EXPECT_LT(px.coverage(clear, {255, 255, 255, 255}), 0.2);
}

// The wind page's chart, its selection on `selected`.
View windChart(const std::vector<HourPoint>& points, int selected) {
    const Variant wind = variants()[3];
    return Chart(points,
                 [&](const HourPoint& p) -> ChartContent {
                     ChartContent content = wind.marks(p);
                     if (p.hour == hour(selected))
                         content.add(
                             selectionRule(p, kPlotWidthGuess, points.size(), AnnotationPosition::top, "9"));
                     return content;
                 })
        .chartYScale(wind.lower, wind.upper);
}

// A drag step paints the line and the area from the pixels kept from the last draw; a series
// whose values, size, scale or appearance change is rasterised again, and looks as a chart
// drawn anew.
TEST(ChartDrawingTest, KeepsTheSeriesPixelsWhileOnlyTheSelectionMoves) {
    PinnedDevice device;
    auto points = hourlyPoints(dayCurve(4, 27));
    Scene scene(page(windChart(points, 8)), kPageSize);
    scene.runUntilIdle();
    auto rasterised = [&] { return layoutIn(scene).seriesRasterised; };
    // Drawn as a chart made at this step would be.
    auto matchesAFreshChart = [&](const std::vector<HourPoint>& shown, int selected, Size size,
                                  ColorScheme scheme) {
        Scene fresh(page(windChart(shown, selected)), size);
        fresh.setEnvironment([scheme](EnvironmentValues& e) { e.colorScheme = scheme; });
        fresh.runUntilIdle();
        const auto d = difference(Pixels(scene.graph()), Pixels(fresh.graph()), 0);
        EXPECT_EQ(d.largest, 0);
    };
    Pixels(scene.graph());
    EXPECT_EQ(rasterised(), 2u);  // the line and the area
    Pixels(scene.graph());
    EXPECT_EQ(rasterised(), 2u);

    struct Step {
        const char* name;
        std::function<void()> change;
        std::size_t rasterised;  // in all, after the step's draw
    };
    int selected = 8;
    Size size = kPageSize;
    ColorScheme scheme = ColorScheme::light;
    const Step steps[] = {
        {"the selection moves", [&] { selected = 9; }, 2},
        {"and again", [&] { selected = 10; }, 2},
        {"a value changes", [&] { points[14].value = 2; }, 4},
        {"the selection moves over the new values", [&] { selected = 14; }, 4},
        {"the chart narrows",
         [&] {
             size = {360, kPageSize.height};
         },
         6},
        {"the appearance turns dark", [&] { scheme = ColorScheme::dark; }, 8},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        scene.graph().setRoot(page(windChart(points, selected)));
        scene.setSize(size);
        scene.setEnvironment([scheme](EnvironmentValues& e) { e.colorScheme = scheme; });
        scene.runUntilIdle();
        matchesAFreshChart(points, selected, size, scheme);
        EXPECT_EQ(rasterised(), step.rasterised);
    }
}

TEST(ChartDrawingTest, YLabelsStandOnTheTrailingSideInBothAppearances) {
    PinnedDevice device;
    Scene scene(page(variantChart(variants()[2])), kPageSize);  // humidity
    scene.runUntilIdle();
    const auto& layout = layoutIn(scene);
    ASSERT_EQ(layout.yTicks.size(), 6u);
    {
        const Pixels px(scene.graph());
        for (const auto& tick : layout.yTicks) {
            EXPECT_GE(tick.labelFrame.minX(), layout.plotFrame.maxX());
            EXPECT_GT(px.coverage(tick.labelFrame, {255, 255, 255, 255}), 0.05) << tick.label;
        }
        // Light: dark grey ink on white.
        EXPECT_TRUE(near(px.at(layout.plotFrame.maxX() + 2, layout.plotFrame.midY() + 9), 255, 255, 255, 2));
    }
    scene.setEnvironment([](EnvironmentValues& e) { e.colorScheme = ColorScheme::dark; });
    scene.runUntilIdle();
    const Pixels px(scene.graph());
    EXPECT_TRUE(near(px.at(layout.plotFrame.maxX() + 2, layout.plotFrame.midY() + 9), 0, 0, 0, 2));
    for (const auto& tick : layout.yTicks) EXPECT_GT(px.coverage(tick.labelFrame, {0, 0, 0, 255}), 0.05);
    // The label "100" in light ink on black.
    const Rect hundred = layout.yTicks.back().labelFrame;
    int brightest = 0;
    for (double y = hundred.minY(); y < hundred.maxY(); y += 0.5)
        for (double x = hundred.minX(); x < hundred.maxX(); x += 0.5)
            brightest = std::max(brightest, px.at(x, y).r);
    EXPECT_GT(brightest, 120);
}

}  // namespace
