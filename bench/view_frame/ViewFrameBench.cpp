// Dashboard frames: a two-column grid of 20 instrument cards (texts, symbols, rounded
// rectangles, gradients, a ring gauge with a turned needle) at scale 2.
//
// - On screen: the grid in a scroll view of a 393 x 852 window, each frame a new description
//   of the whole dashboard (every card re-described), laid out and drawn as the window host
//   draws (retained: only what changed is drawn anew). Four cases: nothing changed (steady),
//   one card's value changed, every card's value changed (among 40 values, as temperatures
//   recur), every card's value changed to one never shown before (new arcs, needles, texts).
// - All cards: the whole 393 x 2400 grid drawn in full: the cards kept in surfaces (unchanged
//   since the last frame), the cards just changed (outlines, pictures and text layouts
//   cached, no kept surfaces), and nothing cached at all.
// - The floor: the same 20 cards painted by direct cairo calls, with the text layouts made and
//   the SVG files read beforehand, nothing else kept between frames.
//
// Each benchmark shows the stages of its frame (re-render, layout, draw: milliseconds per
// frame); a summary at the end sets the figures beside the floor.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <librsvg/rsvg.h>
#include <pango/pangocairo.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "platform/core/Bundle.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/view/RasterCache.h"
#include "platform/view/RetainedDrawing.h"
#include "platform/view/ViewGraph.h"
#include "platform/view/Views.h"

using namespace platform::view;

namespace {

constexpr int kCards = 20;
constexpr double kScale = 2;

struct DashboardCard {
    int index = 0;
    double value = 0;  // degrees, 0 to 40
    bool operator==(const DashboardCard&) const = default;

    View body() const {
        return ZStack(
            {RoundedRectangle(12, RoundedCornerStyle::continuous).fill(Color(0x3B4B53)),
             VStack(
                 {HStack({Image::systemName(index % 2 ? "sun.max.fill" : "gearshape.fill")
                              .foregroundColor(Color::white()),
                          Text("components_card_" + std::to_string(index))
                              .font(Font::footnote())
                              .bold()
                              .foregroundColor(Color::white())
                              .lineLimit(1)
                              .minimumScaleFactor(0.5),
                          Spacer(), Circle().fill(Color::green()).frame(15, 15)})
                      .padding(),
                  Spacer(),
                  ZStack({Circle().stroke(Color::white().opacity(0.25), 6),
                          Circle()
                              .trim(0, value / 40.0)
                              .stroke(LinearGradient{Gradient{Color::cyan(), Color::yellow(), Color::red()}},
                                      StrokeStyle{6, LineCap::round}),
                          Capsule()
                              .fill(Color::red())
                              .frame(3, 36)
                              .offset(0, -18)
                              .rotationEffect(Angle::degrees(value * 9))})
                      .frame(80, 80),
                  Spacer(),
                  Capsule()
                      .fill(LinearGradient{Gradient{Color::cyan(), Color::teal(), Color::yellow(),
                                                    Color::orange(), Color::red()},
                                           UnitPoint::leading(), UnitPoint::trailing()})
                      .frame({}, 5)
                      .padding(Edge::horizontal),
                  Text(formatText("%.1f°C", {value}))
                      .font(Font::title3())
                      .bold()
                      .foregroundColor(Color::white())
                      .padding(Edge::bottom, 12)})});
    }
};

double valueOf(int index, int generation) {
    return (index * 7 + generation) % 40;
}

// Values no frame showed before: new arcs, needle angles and texts in every frame.
double newValueOf(int index, int generation) {
    return std::fmod(index * 7.3 + generation * 0.037, 40);
}

View grid(const std::function<double(int)>& value) {
    std::vector<View> rows;
    for (int row = 0; row < kCards / 2; ++row)
        rows.push_back(HStack(alignment::center, 12,
                              {View(DashboardCard{row * 2, value(row * 2)}).frame({}, 220),
                               View(DashboardCard{row * 2 + 1, value(row * 2 + 1)}).frame({}, 220)}));
    return VStack(alignment::center, 12, std::move(rows)).padding(12);
}

// A frame's stages, summed over the iterations and shown per frame.
struct Stages {
    double render = 0, layout = 0, draw = 0;
    void add(const ViewGraph& graph, bool drawn) {
        const auto& t = graph.lastFrameTimes();
        render += t.render;
        layout += t.layout;
        if (drawn) draw += t.draw;
    }
    void report(benchmark::State& state) const {
        using benchmark::Counter;
        state.counters["render_ms"] = Counter(render, Counter::kAvgIterations);
        state.counters["layout_ms"] = Counter(layout, Counter::kAvgIterations);
        state.counters["draw_ms"] = Counter(draw, Counter::kAvgIterations);
    }
};

struct Surface {
    Surface(Size size)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(size.width * kScale),
                                             int(size.height * kScale))) {
        cairo_surface_set_device_scale(surface, kScale, kScale);
    }
    ~Surface() { cairo_surface_destroy(surface); }
    cairo_surface_t* surface;
};

// The window: the grid scrolls in a phone-sized window; frames are drawn as the window host
// draws them (what changed since the last frame, from the kept pixels of the window).
void onScreen(benchmark::State& state, const std::function<double(int, int)>& value) {
    auto queue = platform::core::ManualMainQueue::installNew();
    int generation = 0;
    auto dashboard = [&] { return ScrollView(grid([&](int i) { return value(i, generation); })); };
    ViewGraph graph(dashboard(), {393, 852});
    graph.setFrameRequester([] {});  // frames come when the benchmark draws them
    Surface screen({393, 852});
    Stages stages;
    auto frame = [&] {
        graph.setRoot(dashboard());
        graph.update();
        cairo_t* cr = cairo_create(screen.surface);
        graph.drawFrame(cr, kScale);
        cairo_destroy(cr);
        cairo_surface_flush(screen.surface);
    };
    for (int i = 0; i < 3; ++i) frame();
    for (auto _ : state) {
        ++generation;
        frame();
        stages.add(graph, true);
    }
    stages.report(state);
}

void BM_FrameOnScreen_Steady(benchmark::State& state) {
    onScreen(state, [](int index, int) { return valueOf(index, 0); });
}
void BM_FrameOnScreen_OneCardChanged(benchmark::State& state) {
    onScreen(state,
             [](int index, int generation) { return index == 0 ? generation % 40 : valueOf(index, 0); });
}
void BM_FrameOnScreen_EveryCardChanged(benchmark::State& state) {
    onScreen(state, [](int index, int generation) { return valueOf(index, generation); });
}
void BM_FrameOnScreen_EveryCardNewValues(benchmark::State& state) {
    onScreen(state, [](int index, int generation) { return newValueOf(index, generation); });
}
BENCHMARK(BM_FrameOnScreen_Steady)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameOnScreen_OneCardChanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameOnScreen_EveryCardChanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameOnScreen_EveryCardNewValues)->Unit(benchmark::kMillisecond);

// Every card drawn in full on a sheet as tall as the grid.
struct Sheet {
    Sheet()
        : queue(platform::core::ManualMainQueue::installNew()),
          graph(grid(value), {393, 2400}),
          pixels({393, 2400}) {
        graph.setFrameRequester([] {});
        graph.update();
    }
    void draw() {
        cairo_t* cr = cairo_create(pixels.surface);
        graph.draw(cr, kScale);
        cairo_destroy(cr);
        cairo_surface_flush(pixels.surface);
    }
    static double value(int index) { return valueOf(index, 0); }
    std::shared_ptr<platform::core::ManualMainQueue> queue;
    ViewGraph graph;
    Surface pixels;
};

void drawAll(benchmark::State& state, bool kept, bool cached) {
    Sheet sheet;
    sheet.graph.retainedDrawing().setKeepsSurfaces(kept);
    RasterCache::shared().setEnabled(cached);
    for (int i = 0; i < 3; ++i) sheet.draw();
    Stages stages;
    for (auto _ : state) {
        sheet.draw();
        stages.draw += sheet.graph.lastFrameTimes().draw;
    }
    stages.report(state);
    RasterCache::shared().setEnabled(true);
}

void BM_DrawAllCards_Kept(benchmark::State& state) {
    drawAll(state, true, true);
}
void BM_DrawAllCards_Changed(benchmark::State& state) {
    drawAll(state, false, true);
}
void BM_DrawAllCards_NothingCached(benchmark::State& state) {
    drawAll(state, false, false);
}
// Every card with a value never shown before, drawn in full: what a frame of new data costs
// to draw when nothing of it was drawn before (new arcs, needles and texts).
void BM_DrawAllCards_NewValues(benchmark::State& state) {
    Sheet sheet;
    int generation = 0;
    Stages stages;
    for (auto _ : state) {
        ++generation;
        sheet.graph.setRoot(grid([&](int i) { return newValueOf(i, generation); }));
        sheet.graph.update();
        sheet.draw();
        stages.add(sheet.graph, true);
    }
    stages.report(state);
}

BENCHMARK(BM_DrawAllCards_Kept)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawAllCards_Changed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawAllCards_NothingCached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawAllCards_NewValues)->Unit(benchmark::kMillisecond);

// The whole grid described anew with every value changed, and laid out (no drawing).
void BM_RenderAndLayoutAllCards(benchmark::State& state) {
    Sheet sheet;
    int generation = 0;
    Stages stages;
    for (auto _ : state) {
        ++generation;
        sheet.graph.setRoot(grid([&](int i) { return valueOf(i, generation); }));
        sheet.graph.update();
        stages.add(sheet.graph, false);
    }
    stages.report(state);
}
BENCHMARK(BM_RenderAndLayoutAllCards)->Unit(benchmark::kMillisecond);

// The floor: the same cards, at the places the layout gave them, by direct cairo calls.
class DirectCards {
  public:
    explicit DirectCards(const Node& root) {
        collect(root);
        for (const char* name : {"sun.max.fill", "gearshape.fill"}) {
            auto path = platform::core::Bundle::main().path(name, "svg", "symbols");
            symbols_.push_back(path ? rsvg_handle_new_from_file(path->c_str(), nullptr) : nullptr);
        }
        PangoFontMap* map = pango_cairo_font_map_get_default();
        context_ = pango_font_map_create_context(map);
        pango_cairo_context_set_resolution(context_, 72);
        for (int i = 0; i < int(primitives_.size()) / kPerCard; ++i) {
            const Primitive* card = &primitives_[std::size_t(i) * kPerCard];
            titles_.push_back(layout("components_card_" + std::to_string(i), 13, card[2].frame.width()));
            temperatures_.push_back(layout(card[8].text, 20, -1));
        }
    }
    ~DirectCards() {
        for (auto* s : symbols_)
            if (s) g_object_unref(s);
        for (auto* l : titles_) g_object_unref(l);
        for (auto* l : temperatures_) g_object_unref(l);
        g_object_unref(context_);
    }
    bool complete() const { return primitives_.size() == std::size_t(kCards) * kPerCard; }

    void draw(cairo_t* cr) const {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        for (int i = 0; i < kCards; ++i) drawCard(cr, i, &primitives_[std::size_t(i) * kPerCard]);
    }

  private:
    // Per card, in drawing order: background, symbol, title, dot, ring, arc, needle, bar, value.
    static constexpr int kPerCard = 9;
    struct Primitive {
        Rect frame;
        std::string text;
    };
    void collect(const Node& node) {
        const std::string type = node.element().typeName();
        if (type == "RoundedRectangle" || type == "Image" || type == "Text" || type == "Circle" ||
            type == "Capsule")
            primitives_.push_back({node.frame(), node.element().textContent(node).value_or("")});
        for (const auto& child : node.children()) collect(*child);
    }
    PangoLayout* layout(const std::string& text, double size, double width) const {
        PangoLayout* l = pango_layout_new(context_);
        pango_layout_set_text(l, text.c_str(), -1);
        PangoFontDescription* desc = pango_font_description_from_string("Inter Bold");
        pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
        pango_layout_set_font_description(l, desc);
        pango_font_description_free(desc);
        if (width > 0) {
            pango_layout_set_width(l, int(width * PANGO_SCALE));
            pango_layout_set_ellipsize(l, PANGO_ELLIPSIZE_END);
        }
        return l;
    }
    static void setColor(cairo_t* cr, const Color& color) {
        const auto c = color.resolve(ColorScheme::light);
        cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha);
    }
    static void roundedRect(cairo_t* cr, const Rect& r, double radius) {
        // The continuous corners of the card, as curves.
        const double a = std::min(radius * 1.28, std::min(r.width(), r.height()) / 2), c = a * 0.18;
        cairo_move_to(cr, r.minX() + a, r.minY());
        cairo_line_to(cr, r.maxX() - a, r.minY());
        cairo_curve_to(cr, r.maxX() - c, r.minY(), r.maxX(), r.minY() + c, r.maxX(), r.minY() + a);
        cairo_line_to(cr, r.maxX(), r.maxY() - a);
        cairo_curve_to(cr, r.maxX(), r.maxY() - c, r.maxX() - c, r.maxY(), r.maxX() - a, r.maxY());
        cairo_line_to(cr, r.minX() + a, r.maxY());
        cairo_curve_to(cr, r.minX() + c, r.maxY(), r.minX(), r.maxY() - c, r.minX(), r.maxY() - a);
        cairo_line_to(cr, r.minX(), r.minY() + a);
        cairo_curve_to(cr, r.minX(), r.minY() + c, r.minX() + c, r.minY(), r.minX() + a, r.minY());
        cairo_close_path(cr);
    }
    static void capsule(cairo_t* cr, const Rect& r) {
        const double radius = std::min(r.width(), r.height()) / 2;
        cairo_new_sub_path(cr);
        cairo_arc(cr, r.maxX() - radius, r.minY() + radius, radius, -M_PI / 2, 0);
        cairo_arc(cr, r.maxX() - radius, r.maxY() - radius, radius, 0, M_PI / 2);
        cairo_arc(cr, r.minX() + radius, r.maxY() - radius, radius, M_PI / 2, M_PI);
        cairo_arc(cr, r.minX() + radius, r.minY() + radius, radius, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr);
    }
    void drawCard(cairo_t* cr, int index, const Primitive* p) const {
        const double value = valueOf(index, 0);
        roundedRect(cr, p[0].frame, 12);
        setColor(cr, Color(0x3B4B53));
        cairo_fill(cr);

        if (RsvgHandle* symbol = symbols_[index % 2 ? 0 : 1]) {
            const Rect& f = p[1].frame;
            cairo_save(cr);
            cairo_rectangle(cr, f.minX() - 1, f.minY() - 1, f.width() + 2, f.height() + 2);
            cairo_clip(cr);
            cairo_push_group(cr);
            RsvgRectangle viewport{f.minX(), f.minY(), f.width(), f.height()};
            rsvg_handle_render_document(symbol, cr, &viewport, nullptr);
            cairo_pattern_t* coverage = cairo_pop_group(cr);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_mask(cr, coverage);
            cairo_pattern_destroy(coverage);
            cairo_restore(cr);
        }
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_move_to(cr, p[2].frame.minX(), p[2].frame.minY());
        pango_cairo_show_layout(cr, titles_[std::size_t(index)]);

        const Rect& dot = p[3].frame;
        cairo_new_path(cr);
        cairo_arc(cr, dot.midX(), dot.midY(), dot.width() / 2, 0, 2 * M_PI);
        setColor(cr, Color::green());
        cairo_fill(cr);

        const Rect& ring = p[4].frame;
        const double radius = std::min(ring.width(), ring.height()) / 2;
        cairo_set_line_width(cr, 6);
        cairo_new_path(cr);
        cairo_arc(cr, ring.midX(), ring.midY(), radius, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
        cairo_stroke(cr);
        if (value > 0) {
            cairo_pattern_t* gradient =
                cairo_pattern_create_linear(ring.midX(), ring.minY(), ring.midX(), ring.maxY());
            const Color stops[] = {Color::cyan(), Color::yellow(), Color::red()};
            for (int i = 0; i < 3; ++i) {
                const auto c = stops[i].resolve(ColorScheme::light);
                cairo_pattern_add_color_stop_rgba(gradient, i / 2.0, c.red, c.green, c.blue, c.alpha);
            }
            cairo_new_path(cr);
            cairo_arc(cr, ring.midX(), ring.midY(), radius, 0, 2 * M_PI * value / 40.0);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_source(cr, gradient);
            cairo_stroke(cr);
            cairo_pattern_destroy(gradient);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        }
        const Rect& needle = p[6].frame;
        cairo_save(cr);
        cairo_translate(cr, needle.midX(), needle.midY());
        cairo_rotate(cr, value * 9 * M_PI / 180);
        cairo_translate(cr, -needle.midX(), -needle.midY() - 18);
        capsule(cr, needle);
        setColor(cr, Color::red());
        cairo_fill(cr);
        cairo_restore(cr);

        const Rect& bar = p[7].frame;
        cairo_pattern_t* colors = cairo_pattern_create_linear(bar.minX(), bar.midY(), bar.maxX(), bar.midY());
        const Color stops[] = {Color::cyan(), Color::teal(), Color::yellow(), Color::orange(), Color::red()};
        for (int i = 0; i < 5; ++i) {
            const auto c = stops[i].resolve(ColorScheme::light);
            cairo_pattern_add_color_stop_rgba(colors, i / 4.0, c.red, c.green, c.blue, c.alpha);
        }
        cairo_new_path(cr);
        capsule(cr, bar);
        cairo_set_source(cr, colors);
        cairo_fill(cr);
        cairo_pattern_destroy(colors);

        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_move_to(cr, p[8].frame.minX(), p[8].frame.minY());
        pango_cairo_show_layout(cr, temperatures_[std::size_t(index)]);
    }

    std::vector<Primitive> primitives_;
    std::vector<RsvgHandle*> symbols_;
    PangoContext* context_ = nullptr;
    std::vector<PangoLayout*> titles_, temperatures_;
};

void BM_DirectCairoAllCards(benchmark::State& state) {
    Sheet sheet;
    DirectCards direct(*sheet.graph.root());
    if (!direct.complete()) {
        state.SkipWithError("the cards' views were not found in the laid-out tree");
        return;
    }
    double draw = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        cairo_t* cr = cairo_create(sheet.pixels.surface);
        direct.draw(cr);
        cairo_destroy(cr);
        cairo_surface_flush(sheet.pixels.surface);
        draw += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["draw_ms"] = benchmark::Counter(draw, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DirectCairoAllCards)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time per frame and stages for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    SummaryReporter() : ConsoleReporter(OO_Tabular) {}
    struct Figure {
        double total = 0, render = 0, layout = 0, draw = 0;
    };
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            auto counter = [&](const char* name) {
                auto it = run.counters.find(name);
                return it == run.counters.end() ? 0.0 : double(it->second);
            };
            figures_[run.run_name.function_name] = {run.GetAdjustedRealTime(), counter("render_ms"),
                                                    counter("layout_ms"), counter("draw_ms")};
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void summarize() const {
        auto get = [&](const char* name) {
            auto it = figures_.find(name);
            return it == figures_.end() ? Figure{} : it->second;
        };
        std::printf(
            "\nFrame on screen (393 x 852 points at scale 2, drawn as the window draws), ms per frame:\n");
        std::printf("  %-22s %7s %10s %7s %7s\n", "", "frame", "re-render", "layout", "draw");
        for (auto [label, name] :
             {std::pair{"nothing changed", "BM_FrameOnScreen_Steady"},
              std::pair{"one card changed", "BM_FrameOnScreen_OneCardChanged"},
              std::pair{"every card changed", "BM_FrameOnScreen_EveryCardChanged"},
              std::pair{"every card, new values", "BM_FrameOnScreen_EveryCardNewValues"}}) {
            const Figure f = get(name);
            std::printf("  %-22s %7.3f %10.3f %7.3f %7.3f\n", label, f.total, f.render, f.layout, f.draw);
        }
        const Figure floor = get("BM_DirectCairoAllCards");
        std::printf(
            "\nDrawing all %d cards (393 x 2400 points at scale 2), ms per frame, against direct cairo:\n",
            kCards);
        for (auto [label, name] : {std::pair{"kept in surfaces", "BM_DrawAllCards_Kept"},
                                   std::pair{"changed since last frame", "BM_DrawAllCards_Changed"},
                                   std::pair{"new values (draw stage)", "BM_DrawAllCards_NewValues"},
                                   std::pair{"nothing cached", "BM_DrawAllCards_NothingCached"},
                                   std::pair{"direct cairo (floor)", "BM_DirectCairoAllCards"}}) {
            const Figure f = get(name);
            std::printf("  %-26s %7.3f   %5.2fx the floor\n", label, f.draw,
                        floor.draw > 0 ? f.draw / floor.draw : 0);
        }
        const Figure all = get("BM_RenderAndLayoutAllCards");
        std::printf("\nRe-render and layout of all %d cards (every value changed): %.3f ms (%.3f + %.3f)\n",
                    kCards, all.total, all.render, all.layout);
    }

  private:
    std::map<std::string, Figure> figures_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.summarize();
    benchmark::Shutdown();
    return 0;
}
