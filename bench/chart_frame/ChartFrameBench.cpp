// One frame of an hourly chart: 240 points (ten days) as a line over an area, a dashed
// selection rule with its value box and the orange "now" rule with its caption, 393 x 250
// points at scale 2. Prints the chart's frame (layout and drawing; then a drag step, with a
// new description) beside two baselines: the same geometry drawn by plain cairo and Pango
// calls, and the floor of any frame, copying finished pixels onto the surface. Each figure is
// the least and the median of seven runs (the machine is shared); after the table, the drag
// step and the frame beside the plain cairo drawing of the same run.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bench/support/Ratios.h"
#include "platform/chart/Charts.h"
#include "platform/core/Locale.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/TimeZone.h"
#include "platform/view/ViewGraph.h"
#include "platform/view/Views.h"
#include "tests/platform/chart/ChartFixtures.h"

using namespace platform::view;
using namespace platform::chart;
namespace core = platform::core;

namespace {

// The machine is shared: the least of several runs is the figure that tells.
double least(const std::vector<double>& runs) {
    return runs.empty() ? 0 : *std::min_element(runs.begin(), runs.end());
}

void runs(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Repetitions(7)->ComputeStatistics("min", least)->ReportAggregatesOnly();
}

constexpr int kPoints = 240;
constexpr double kWidth = 393, kHeight = 250, kScale = 2;
const core::Date kStart{1773100800};

struct Point {
    int id;
    core::Date hour;
    double value;
};

std::vector<Point> points() {
    std::vector<Point> out;
    for (int i = 0; i < kPoints; ++i)
        out.push_back(
            {i, kStart.addingTimeInterval(i * 3600.0), 50 + 30 * std::sin(i * M_PI / 12) + (i % 7)});
    return out;
}

View chart(const std::vector<Point>& data, int selected) {
    const core::Date now = kStart.addingTimeInterval(130.5 * 3600);
    return Chart(data,
                 [&](const Point& p) {
                     const auto x = PlottableValue::value("Department", p.hour, core::CalendarUnit::hour);
                     const auto y = PlottableValue::value("Profit", p.value);
                     ChartContent content{
                         LineMark(x, y)
                             .foregroundStyle(Color::gray().gradient())
                             .interpolationMethod(InterpolationMethod::catmullRom),
                         AreaMark(x, y)
                             .foregroundStyle(Color::gray().opacity(0.3).gradient())
                             .interpolationMethod(InterpolationMethod::catmullRom),
                     };
                     if (p.id == selected)
                         content.add(RuleMark(PlottableValue::value("Hour", p.hour))
                                         .lineStyle(chart_fixtures::dashedRule())
                                         .offset(370.0 / kPoints / 2, 0)
                                         .annotation(AnnotationPosition::top,
                                                     chart_fixtures::valueBox("12:00", "72 %")));
                     // Every point emits the rule, as the instrument pages do.
                     content.add(chart_fixtures::nowRule(now, "64 %"));
                     return content;
                 })
        .chartYScale(0, 100)
        .frame(kWidth, kHeight);
}

const Node* findChart(const Node& node) {
    if (layoutOf(node)) return &node;
    for (const auto& child : node.children())
        if (const Node* found = findChart(*child)) return found;
    return nullptr;
}

struct Fixture {
    Fixture()
        : queue(core::ManualMainQueue::installNew()),
          data(points()),
          graph(chart(data, 100), {kWidth, kHeight}) {
        core::TimeZone::setDefault(core::TimeZone::gmt());
        core::Locale::setCurrent(core::Locale("en_US"));
        graph.update();
        surface =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(kWidth * kScale), int(kHeight * kScale));
    }
    ~Fixture() { cairo_surface_destroy(surface); }
    void draw() {
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, kScale, kScale);
        graph.draw(cr, kScale);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
    }
    std::shared_ptr<core::ManualMainQueue> queue;
    std::vector<Point> data;
    ViewGraph graph;
    cairo_surface_t* surface;
};

// Layout and drawing of the chart as it stands.
void BM_ChartFrame(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        f.graph.requestLayout();
        f.graph.update();
        f.draw();
    }
}
BENCHMARK(BM_ChartFrame)->Apply(runs);

// The frame's two halves.
void BM_ChartLayoutOnly(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        f.graph.requestLayout();
        f.graph.update();
    }
}
BENCHMARK(BM_ChartLayoutOnly)->Apply(runs);

void BM_ChartDrawOnly(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) f.draw();
}
BENCHMARK(BM_ChartDrawOnly)->Apply(runs);

// A drag step: a new description with the selection one hour on, reconciled, laid out, drawn.
void BM_ChartFrameNewSelection(benchmark::State& state) {
    Fixture f;
    int selected = 100;
    for (auto _ : state) {
        selected = selected == 100 ? 101 : 100;
        f.graph.setRoot(chart(f.data, selected));
        f.graph.update();
        f.draw();
    }
}
BENCHMARK(BM_ChartFrameNewSelection)->Apply(runs);

// Plain cairo: what the chart drew, taken from its layout once, drawn straight with cairo's
// curves, strokes and fills and Pango's layouts (the box without its blurred shadow).
void BM_DirectCairo(benchmark::State& state) {
    Fixture f;
    const ChartLayout& layout = *layoutOf(*findChart(*f.graph.root()));
    const auto line = layout.vertices(layout.lineSeries);
    const double baseline = layout.y.position(0);
    const Rect plot = layout.plotFrame;
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoContext* context = pango_font_map_create_context(map);
    auto makeLayout = [&](const std::string& text, double size, bool bold) {
        PangoLayout* l = pango_layout_new(context);
        pango_layout_set_text(l, text.c_str(), -1);
        PangoFontDescription* d = pango_font_description_new();
        pango_font_description_set_family(d, "Inter");
        pango_font_description_set_weight(d, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_absolute_size(d, size * PANGO_SCALE);
        pango_layout_set_font_description(l, d);
        pango_font_description_free(d);
        return l;
    };
    struct Label {
        PangoLayout* layout;
        Rect frame;
    };
    std::vector<Label> labels;
    for (const auto* ticks : {&layout.xTicks, &layout.yTicks})
        for (const auto& t : *ticks)
            if (!t.label.empty()) labels.push_back({makeLayout(t.label, 11, false), t.labelFrame});
    const auto rules = layout.ofKind(MarkKind::rule);
    PangoLayout* time = makeLayout("12:00", 12, true);
    PangoLayout* value = makeLayout("72 %", 20, true);
    PangoLayout* caption = makeLayout("64 %", 12, true);

    auto curve = [&](cairo_t* cr) {
        cairo_move_to(cr, line[0].x, line[0].y);
        for (std::size_t i = 1; i < line.size(); ++i) {
            const auto& a = line[i - 1];
            const auto& b = line[i];
            const auto& p = line[i > 1 ? i - 2 : 0];
            const auto& n = line[i + 1 < line.size() ? i + 1 : i];
            const double t = (b.x - a.x) / 3;
            const double sa = (b.y - p.y) / (b.x - p.x), sb = (n.y - a.y) / (n.x - a.x);
            cairo_curve_to(cr, a.x + t, a.y + sa * t, b.x - t, b.y - sb * t, b.x, b.y);
        }
    };
    for (auto _ : state) {
        cairo_t* cr = cairo_create(f.surface);
        cairo_scale(cr, kScale, kScale);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_source_rgba(cr, 0.56, 0.56, 0.58, 0.35);
        cairo_set_line_width(cr, 0.5);
        for (const auto& t : layout.yTicks) {
            cairo_move_to(cr, plot.minX(), t.position);
            cairo_line_to(cr, plot.maxX(), t.position);
        }
        for (const auto& t : layout.xTicks) {
            cairo_move_to(cr, t.position, plot.minY());
            cairo_line_to(cr, t.position, plot.maxY() + 4);
        }
        cairo_stroke(cr);
        cairo_pattern_t* fill = cairo_pattern_create_linear(0, plot.minY(), 0, baseline);
        cairo_pattern_add_color_stop_rgba(fill, 0, 0.65, 0.65, 0.66, 0.3);
        cairo_pattern_add_color_stop_rgba(fill, 1, 0.56, 0.56, 0.58, 0.3);
        curve(cr);
        cairo_line_to(cr, line.back().x, baseline);
        cairo_line_to(cr, line.front().x, baseline);
        cairo_close_path(cr);
        cairo_set_source(cr, fill);
        cairo_fill(cr);
        cairo_pattern_destroy(fill);
        curve(cr);
        cairo_set_source_rgb(cr, 0.56, 0.56, 0.58);
        cairo_set_line_width(cr, 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        const double dash = 2;
        for (const auto* rule : rules) {
            cairo_move_to(cr, rule->frame.minX(), rule->frame.minY());
            cairo_line_to(cr, rule->frame.minX(), rule->frame.maxY());
            const bool dashed = rule->mark->strokeStyle().has_value();
            cairo_set_dash(cr, dashed ? &dash : nullptr, dashed ? 1 : 0, 5);
            cairo_set_line_width(cr, dashed ? 2 : 1);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
            if (dashed)
                cairo_set_source_rgb(cr, 0, 0.48, 1);
            else
                cairo_set_source_rgb(cr, 1, 0.58, 0);
            cairo_stroke(cr);
            cairo_set_dash(cr, nullptr, 0, 0);
            const Rect box = rule->annotationFrames.at(0);
            if (dashed) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, box.maxX() - 6, box.minY() + 6, 6, -M_PI / 2, 0);
                cairo_arc(cr, box.maxX() - 6, box.maxY() - 6, 6, 0, M_PI / 2);
                cairo_arc(cr, box.minX() + 6, box.maxY() - 6, 6, M_PI / 2, M_PI);
                cairo_arc(cr, box.minX() + 6, box.minY() + 6, 6, M_PI, 3 * M_PI / 2);
                cairo_close_path(cr);
                cairo_set_source_rgb(cr, 1, 1, 1);
                cairo_fill(cr);
                cairo_set_source_rgb(cr, 0, 0, 0);
                cairo_move_to(cr, box.minX() + 10, box.minY() + 4);
                pango_cairo_show_layout(cr, time);
                cairo_move_to(cr, box.minX() + 10, box.minY() + 22);
                pango_cairo_show_layout(cr, value);
            } else {
                cairo_move_to(cr, box.minX(), box.minY());
                pango_cairo_show_layout(cr, caption);
            }
        }
        cairo_set_source_rgba(cr, 0.24, 0.24, 0.26, 0.6);
        for (const auto& l : labels) {
            cairo_move_to(cr, l.frame.minX(), l.frame.minY());
            pango_cairo_show_layout(cr, l.layout);
        }
        cairo_destroy(cr);
        cairo_surface_flush(f.surface);
    }
    for (auto& l : labels) g_object_unref(l.layout);
    g_object_unref(time);
    g_object_unref(value);
    g_object_unref(caption);
    g_object_unref(context);
}
BENCHMARK(BM_DirectCairo)->Apply(runs);

// The floor: a finished frame of the same size copied onto the surface.
void BM_SurfaceCopyFloor(benchmark::State& state) {
    Fixture f;
    f.draw();
    cairo_surface_t* frame =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(kWidth * kScale), int(kHeight * kScale));
    cairo_t* copy = cairo_create(frame);
    cairo_set_source_surface(copy, f.surface, 0, 0);
    cairo_paint(copy);
    cairo_destroy(copy);
    for (auto _ : state) {
        cairo_t* cr = cairo_create(f.surface);
        cairo_set_source_surface(cr, frame, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(f.surface);
    }
    cairo_surface_destroy(frame);
}
BENCHMARK(BM_SurfaceCopyFloor)->Apply(runs);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(
        argc, argv,
        {{"drag step (goal <= 2 ms)", "BM_ChartFrameNewSelection/repeats:7", "BM_DirectCairo/repeats:7"},
         {"  frame as it stands", "BM_ChartFrame/repeats:7", "BM_DirectCairo/repeats:7"},
         {"  drawing only", "BM_ChartDrawOnly/repeats:7", "BM_DirectCairo/repeats:7"}});
}
