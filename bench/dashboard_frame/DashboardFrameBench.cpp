// The weather tab's first page as a new user of the run command sees it: the device position with
// every card kind of the catalogue, its weather loaded, in a phone-sized window at scale 2. One
// frame is the tab re-rendered (its values assigned anew), laid out and drawn. Beside it, the
// floor: the same visible cards (card, icon, title, dot, section headers) painted by direct cairo,
// Pango and librsvg calls at the frames the layout gave them. A scroll frame is the page moved
// 40 points on, laid out and drawn as the window draws it, while the cards coming near the part
// on show are built; the slowest scroll frame is the worst frame of a new page scrolled from its
// top to its end. The allocator is set as the program sets it, and the scroll frames count the
// minor page faults they take.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <librsvg/rsvg.h>
#include <malloc.h>
#include <pango/pangocairo.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/Ratios.h"
#include "dashboard/WeatherView.h"
#include "platform/core/Bundle.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/Settings.h"
#include "platform/map/testing/RecordingMapEngine.h"
#include "platform/sensors/FakeLocationService.h"
#include "platform/view/testing/Scene.h"
#include "state/LayoutSettings.h"
#include "state/LocalizedString.h"
#include "storage/DatabaseViewModel.h"

using namespace platform::view;

namespace {

constexpr double kScale = 2;

// The map engine of the run: styles arrive when the bench gives them, nothing goes to the network.
std::shared_ptr<platform::map::testing::RecordingMapEngine>& mapEngine() {
    static std::shared_ptr<platform::map::testing::RecordingMapEngine> engine;
    return engine;
}
const Size kPhone{393, 852};

// The catalogue's groups and cards in the default order, as the devserver places them.
const std::vector<std::pair<std::int64_t, std::vector<std::int64_t>>> kDashboard = {
    {3, {17, 18}},
    {4, {19, 20}},
    {1, {1, 3, 4, 7, 8, 9, 14, 15}},
    {2, {10, 2, 5, 16, 21, 11, 6, 25, 27, 29, 22}},
    {5, {12, 13, 23, 26}},
    {6, {24}},
};
const std::map<std::int64_t, const char*> kGroupNames = {
    {1, "Sensors"},   {2, "Instruments"}, {3, "Current observations"},
    {4, "Forecasts"}, {5, "Astronomy"},   {6, "Maps"}};

UserComponentsLocalDB devicePage() {
    std::vector<UserComponentsComponentLocalDB> groups;
    std::int64_t order = 0;
    for (const auto& [kind, cards] : kDashboard) {
        std::vector<UserComponentsComponentsLocalDB> rows;
        std::int64_t position = 0;
        for (std::int64_t card : cards) rows.push_back({card, 0, 1, card, 0, ++position});
        const std::string name = kGroupNames.at(kind);
        groups.emplace_back(kind, ++order, name, name, name, name, name, name, "45.464", "9.190", rows);
    }
    return UserComponentsLocalDB(0, "45.464", "9.190", groups);
}

// One place's weather, as a loaded run leaves it; `generation` changes the temperature.
std::vector<PlaceWeather> values(int generation) {
    const std::string time = "05:34";
    PlaceWeather place{
        .current = PlaceWeather::Conditions{.temperature = std::to_string(18 + generation % 10),
                                            .feelslike = "17",
                                            .humidity = "64",
                                            .is_day = "1",
                                            .pressure = "1016",
                                            .wind_degree = "220",
                                            .wind_dir = "SW",
                                            .wind_speed = "14",
                                            .precip = "0.2",
                                            .uv_index = "5",
                                            .visibility = "10",
                                            .weather_code = "116"},
        .days = ComponentsView::placeholderForecast(),
        .position = PlaceWeather::Position{.localtime = "2026-06-21 14:30",
                                           .timezone_id = "Europe/Rome",
                                           .utc_offset = "2.0",
                                           .lat = "45.464",
                                           .lon = "9.190"},
        .events = PlaceWeather::Events{.sunrise_end = time,
                                       .sunrise = time,
                                       .dawn = time,
                                       .nautical_dawn = time,
                                       .night_end = time,
                                       .golden_hour = time,
                                       .golden_hour_end = time,
                                       .sunset_start = time,
                                       .sunset = time,
                                       .dusk = time,
                                       .nautical_dusk = time,
                                       .night = time,
                                       .solar_noon = time,
                                       .nadir = time,
                                       .moon_fraction = "0.42",
                                       .moon_phase = "0.31",
                                       .moon_distance = "384400",
                                       .moon_rise = time,
                                       .moon_set = time},
        .airQuality = std::nullopt,
    };
    return {place};
}

// The weather tab in its navigation view, showing the page; the position source never reports,
// so nothing is requested.
struct Dashboard {
    Dashboard(Size size)
        : queue(platform::core::ManualMainQueue::installNew()),
          location(installLocation()),
          store(std::make_shared<Store>()),
          settings(std::make_shared<UserSettings>()),
          scene(NavigationView(WeatherView{}).environmentObject(store).environmentObject(settings), size) {
        scene.runUntilIdle();
        screen = scene.state<WeatherView>().screen.get();
        screen->localLocation = {{1, 0, "Milan"}};
        screen->totalLocation = 1;
        screen->userComponentsVM->userComponentsLocalDB = {devicePage()};
        screen->placeWeather = values(0);
        screen->isWeatherLoaded = true;
        screen->allWeatherDataLoaded = 2;
        screen->userComponentsLoaded = 1;
        scene.runUntilIdle();
        // The map card's style, as the map service would give it.
        for (auto* map : mapEngine()->views()) mapEngine()->deliverMapLoaded(*map);
        scene.runUntilIdle();
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(size.width * kScale),
                                             int(size.height * kScale));
    }
    ~Dashboard() {
        cairo_surface_destroy(surface);
        platform::sensors::LocationService::install(nullptr);
    }
    static std::shared_ptr<platform::sensors::FakeLocationService> installLocation() {
        auto fake = std::make_shared<platform::sensors::FakeLocationService>();
        platform::sensors::LocationService::install(fake);
        return fake;
    }
    void draw() {
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, kScale, kScale);
        scene.graph().draw(cr, kScale);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
    }
    void frame(int generation) {
        screen->placeWeather = values(generation);
        scene.graph().update();
        draw();
    }

    std::shared_ptr<platform::core::ManualMainQueue> queue;
    std::shared_ptr<platform::sensors::FakeLocationService> location;
    std::shared_ptr<Store> store;
    std::shared_ptr<UserSettings> settings;
    platform::view::testing::Scene scene;
    std::shared_ptr<WeatherScreen> screen;
    cairo_surface_t* surface = nullptr;
};

void BM_DashboardFrame(benchmark::State& state) {
    Dashboard dashboard(kPhone);
    int generation = 0;
    for (auto _ : state) dashboard.frame(++generation);
}
BENCHMARK(BM_DashboardFrame)->Unit(benchmark::kMillisecond);

// A refresh that brings the same weather again.
void BM_DashboardSameWeather(benchmark::State& state) {
    Dashboard dashboard(kPhone);
    for (auto _ : state) dashboard.frame(0);
}
BENCHMARK(BM_DashboardSameWeather)->Unit(benchmark::kMillisecond);

// The frame's stages on their own: re-render and layout, then drawing.
void BM_DashboardRenderAndLayout(benchmark::State& state) {
    Dashboard dashboard(kPhone);
    int generation = 0;
    for (auto _ : state) {
        dashboard.screen->placeWeather = values(++generation);
        dashboard.scene.graph().update();
    }
}
BENCHMARK(BM_DashboardRenderAndLayout)->Unit(benchmark::kMillisecond);

void BM_DashboardDraw(benchmark::State& state) {
    Dashboard dashboard(kPhone);
    for (auto _ : state) dashboard.draw();
}
BENCHMARK(BM_DashboardDraw)->Unit(benchmark::kMillisecond);

// The whole page, every card on show (a window as tall as the page).
void BM_DashboardWholePage(benchmark::State& state) {
    Dashboard probe(kPhone);
    double height = kPhone.height;
    if (const auto* content = probe.scene.find("ScrollContent")) height = content->frame().height() + 150;
    Dashboard dashboard({kPhone.width, height});
    int generation = 0;
    for (auto _ : state) dashboard.frame(++generation);
}
BENCHMARK(BM_DashboardWholePage)->Unit(benchmark::kMillisecond);

// The CPU time of the calling thread, in seconds.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The page faults the calling thread has taken that needed no reading (fresh pages the system
// hands out and clears).
long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// A dashboard made anew and scrolled from its top 40 points a frame, each frame drawn from the
// pixels the window keeps (only what moved into view is painted anew, as in the window), so the
// frames build the cards as they come near.
struct ScrollPass {
    static constexpr double kStep = 40;
    std::unique_ptr<Dashboard> dashboard = std::make_unique<Dashboard>(kPhone);
    Node* scrollView = nullptr;
    cairo_surface_t* window = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(kPhone.width* kScale),
                                                         int(kPhone.height* kScale));
    double end = 0, offset = 0;

    ScrollPass() {
        cairo_surface_set_device_scale(window, kScale, kScale);
        const Node* content = dashboard->scene.find("ScrollContent");
        scrollView = content ? content->parent() : nullptr;
        end = scrollView ? content->frame().height() - scrollView->frame().height() : 0;
        draw();
    }
    ~ScrollPass() {
        dashboard.reset();
        cairo_surface_destroy(window);
    }
    bool scrolls() const { return scrollView && end >= kStep; }
    bool atEnd() const { return offset + kStep > end; }
    void draw() {
        cairo_t* cr = cairo_create(window);
        dashboard->scene.graph().drawFrame(cr, kScale);
        cairo_destroy(cr);
        cairo_surface_flush(window);
    }
    // One frame: the page moved on, laid out and drawn.
    void frame() {
        offset += kStep;
        setScrollOffset(*scrollView, {0, offset});
        dashboard->scene.graph().update();
        draw();
    }
};

// The page scrolled 40 points a frame; each time it reaches the end of the page a new dashboard
// is made (not timed). The slowest frame's CPU time is reported too (slowest_ms), and the minor
// page faults of a frame (faults).
void BM_DashboardScrollFrame(benchmark::State& state) {
    auto pass = std::make_unique<ScrollPass>();
    if (!pass->scrolls()) return state.SkipWithError("the page does not scroll");
    double slowest = 0;
    long faults = 0;
    for (auto _ : state) {
        if (pass->atEnd()) {
            state.PauseTiming();
            pass.reset();
            pass = std::make_unique<ScrollPass>();
            state.ResumeTiming();
        }
        const double start = threadSeconds();
        const long faultsBefore = minorFaults();
        pass->frame();
        faults += minorFaults() - faultsBefore;
        slowest = std::max(slowest, (threadSeconds() - start) * 1000);
    }
    state.counters["slowest_ms"] = slowest;
    state.counters["faults"] = benchmark::Counter(double(faults), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DashboardScrollFrame)->Unit(benchmark::kMillisecond);

// The slowest frame of a whole scroll down a new dashboard (often its first, or one that builds
// a card as it comes near), as the iteration's time: its CPU time. Its minor page faults too.
void BM_DashboardScrollSlowestFrame(benchmark::State& state) {
    for (auto _ : state) {
        long faultsOfSlowest = 0;
        ScrollPass pass;
        if (!pass.scrolls()) return state.SkipWithError("the page does not scroll");
        double slowest = 0, slowestAt = 0;
        while (!pass.atEnd()) {
            const double start = threadSeconds();
            const long faultsBefore = minorFaults();
            pass.frame();
            const double took = threadSeconds() - start;
            if (took > slowest) {
                slowest = took;
                slowestAt = pass.offset;
                faultsOfSlowest = minorFaults() - faultsBefore;
            }
        }
        state.SetIterationTime(slowest);
        state.counters["faults"] = double(faultsOfSlowest);
        state.counters["slowest_at"] = slowestAt;
    }
}
BENCHMARK(BM_DashboardScrollSlowestFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);

// The floor: the visible cards and headers at their laid-out frames, painted directly.
struct Floor {
    struct Card {
        Rect frame;
        std::string title;
        RsvgHandle* icon = nullptr;
    };
    std::vector<Card> cards;
    std::vector<std::pair<Rect, std::string>> headers;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(kPhone.width* kScale),
                                                          int(kPhone.height* kScale));

    explicit Floor(Dashboard& dashboard) {
        for (const Node* node : dashboard.scene.findAll("ComponentsView")) {
            const Rect f = node->visualFrame();
            if (f.maxY() < 0 || f.minY() > kPhone.height) continue;
            std::string title;
            for (const auto& text : dashboard.scene.texts(node)) title = title.empty() ? text : title;
            cards.push_back({f, title, nullptr});
        }
        const auto icon =
            platform::core::Bundle::main().resourceFolder() / "assets" / "components_components_sun.svg";
        for (auto& card : cards) card.icon = rsvg_handle_new_from_file(icon.c_str(), nullptr);
        for (const auto& [kind, groups] : kDashboard) {
            const Node* header = dashboard.scene.findText(kGroupNames.at(kind));
            if (header && header->visualFrame().minY() < kPhone.height)
                headers.emplace_back(header->visualFrame(), kGroupNames.at(kind));
        }
    }
    ~Floor() {
        for (auto& card : cards)
            if (card.icon) g_object_unref(card.icon);
        cairo_surface_destroy(surface);
    }
    static void text(cairo_t* cr, const std::string& words, double x, double y, double size, bool white) {
        PangoLayout* layout = pango_cairo_create_layout(cr);
        PangoFontDescription* font = pango_font_description_from_string("Inter Bold");
        pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
        pango_layout_set_font_description(layout, font);
        pango_layout_set_text(layout, words.c_str(), -1);
        cairo_set_source_rgb(cr, white ? 1 : 0, white ? 1 : 0, white ? 1 : 0);
        cairo_move_to(cr, x, y);
        pango_cairo_show_layout(cr, layout);
        pango_font_description_free(font);
        g_object_unref(layout);
    }
    void draw() {
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, kScale, kScale);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        for (const auto& [frame, words] : headers) text(cr, words, frame.minX(), frame.minY(), 17, false);
        for (const auto& card : cards) {
            const Rect& f = card.frame;
            const double r = 12;
            cairo_new_sub_path(cr);
            cairo_arc(cr, f.maxX() - r, f.minY() + r, r, -M_PI / 2, 0);
            cairo_arc(cr, f.maxX() - r, f.maxY() - r, r, 0, M_PI / 2);
            cairo_arc(cr, f.minX() + r, f.maxY() - r, r, M_PI / 2, M_PI);
            cairo_arc(cr, f.minX() + r, f.minY() + r, r, M_PI, 3 * M_PI / 2);
            cairo_close_path(cr);
            cairo_set_source_rgb(cr, 0x3B / 255.0, 0x4B / 255.0, 0x53 / 255.0);
            cairo_fill(cr);
            if (card.icon) {
                RsvgRectangle box{f.minX() + 16, f.minY() + 16, 20, 20};
                rsvg_handle_render_document(card.icon, cr, &box, nullptr);
            }
            text(cr, card.title, f.minX() + 44, f.minY() + 17, 13, true);
            cairo_arc(cr, f.maxX() - 23.5, f.minY() + 26, 7.5, 0, 2 * M_PI);
            cairo_set_source_rgb(cr, 0.2, 0.78, 0.35);
            cairo_fill(cr);
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface);
    }
};

void BM_DirectCairoFloor(benchmark::State& state) {
    Dashboard dashboard(kPhone);
    Floor floor(dashboard);
    for (auto _ : state) floor.draw();
}
BENCHMARK(BM_DirectCairoFloor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The program's allocator settings (app/main.cpp): blocks of 128 KB and more come from the
    // system and go back to it.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // A home of its own with what a launched app has: the local tables, the text-size settings
    // and a map style address.
    char home[] = "/tmp/stratovane-dashboard-bench-XXXXXX";
    if (!mkdtemp(home)) return 1;
    setenv("STRATOVANE_HOME", home, 1);
    const DatabaseViewModel tables;  // makes the local tables
    LayoutSettings text;
    text.fontSystemTextSize = true;
    text.fontSliderValue = 3.0f;
    platform::core::Settings::set("MAP_BASE_STYLE_URL", "http://maps.bench/styles/");
    mapEngine() = platform::map::testing::RecordingMapEngine::install();
    const int status = bench::runWithRatios(
        argc, argv,
        {{"dashboard frame on screen (goal <= 4 ms)", "BM_DashboardFrame", "BM_DirectCairoFloor", 0, true},
         {"  the same weather again", "BM_DashboardSameWeather", "BM_DirectCairoFloor", 0, true},
         {"  re-render and layout", "BM_DashboardRenderAndLayout", "BM_DirectCairoFloor", 0, true},
         {"  drawing", "BM_DashboardDraw", "BM_DirectCairoFloor", 0, true},
         {"whole page, every card", "BM_DashboardWholePage", "BM_DirectCairoFloor", 0, true},
         {"scroll frame, 40 points (goal <= 4 ms)", "BM_DashboardScrollFrame", "BM_DirectCairoFloor", 0,
          true},
         {"slowest scroll frame of a new page (goal <= 4 ms)",
          "BM_DashboardScrollSlowestFrame/iterations:6/manual_time", "BM_DirectCairoFloor", 0, false}});
    platform::map::MapEngine::install(nullptr);
    mapEngine().reset();
    std::filesystem::remove_all(home);
    return status;
}
