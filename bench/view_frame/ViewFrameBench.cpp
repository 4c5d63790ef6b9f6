// One dashboard frame: a two-column grid of 20 cards (texts, symbols, rounded rectangles,
// gradients, a turned needle) laid out and drawn at scale 2 into a phone-sized surface.
// Prints the time per frame of layout, of drawing, and of a whole frame with a re-render.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <string>

#include "platform/core/ManualMainQueue.h"
#include "platform/view/ViewGraph.h"
#include "platform/view/Views.h"

using namespace platform::view;

namespace {

View card(int index, int generation) {
    const double value = (index * 7 + generation) % 40;
    return ZStack({RoundedRectangle(12, RoundedCornerStyle::continuous).fill(Color(0x3B4B53)),
                   VStack({HStack({Image::systemName(index % 2 ? "sun.max.fill" : "gearshape.fill")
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
                                       .trim(0, value / 40)
                                       .stroke(LinearGradient{Gradient{Color::cyan(), Color::yellow(),
                                                                       Color::red()}},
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
                           Text(std::to_string(int(value)) + "°C")
                               .font(Font::title3())
                               .bold()
                               .foregroundColor(Color::white())
                               .padding(Edge::bottom, 12)})})
        .frame({}, 220);
}

View dashboard(int generation) {
    std::vector<View> rows;
    for (int row = 0; row < 10; ++row)
        rows.push_back(
            HStack(alignment::center, 12, {card(row * 2, generation), card(row * 2 + 1, generation)}));
    return VStack(alignment::center, 12, std::move(rows)).padding(12);
}

struct Fixture {
    Fixture() : queue(platform::core::ManualMainQueue::installNew()), graph(dashboard(0), {393, 2400}) {
        graph.update();
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 393 * 2, 2400 * 2);
    }
    ~Fixture() { cairo_surface_destroy(surface); }
    void draw() {
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, 2, 2);
        graph.draw(cr, 2);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
    }
    std::shared_ptr<platform::core::ManualMainQueue> queue;
    ViewGraph graph;
    cairo_surface_t* surface;
};

void BM_Layout(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        f.graph.requestLayout();
        f.graph.update();
    }
}
BENCHMARK(BM_Layout)->Unit(benchmark::kMillisecond);

void BM_Draw(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) f.draw();
}
BENCHMARK(BM_Draw)->Unit(benchmark::kMillisecond);

// A new description of the whole dashboard (every value changed), reconciled, laid out, drawn.
void BM_FullFrame(benchmark::State& state) {
    Fixture f;
    int generation = 0;
    for (auto _ : state) {
        f.graph.setRoot(dashboard(++generation));
        f.graph.update();
        f.draw();
    }
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond);

// A new description of the whole dashboard, reconciled and laid out, not drawn.
void BM_RenderAndLayout(benchmark::State& state) {
    Fixture f;
    int generation = 0;
    for (auto _ : state) {
        f.graph.setRoot(dashboard(++generation));
        f.graph.update();
    }
}
BENCHMARK(BM_RenderAndLayout)->Unit(benchmark::kMillisecond);

// The same frame as a phone shows it: the grid's top in a 393 x 852 window at scale 2.
void BM_FullFrameOnScreen(benchmark::State& state) {
    Fixture f;
    cairo_surface_t* screen = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 393 * 2, 852 * 2);
    int generation = 0;
    for (auto _ : state) {
        f.graph.setRoot(dashboard(++generation));
        f.graph.update();
        cairo_t* cr = cairo_create(screen);
        cairo_scale(cr, 2, 2);
        f.graph.draw(cr, 2);
        cairo_destroy(cr);
        cairo_surface_flush(screen);
    }
    cairo_surface_destroy(screen);
}
BENCHMARK(BM_FullFrameOnScreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
