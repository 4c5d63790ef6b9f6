// The app at rest beside a bare GTK 4 window, in the same run and on the same display (run it
// under a virtual one: dbus-run-session -- xvfb-run -a bench/idle/bench_idle).
//   Idle/bare  a window of the app's size with one drawing area that fills itself with a colour
//   Idle/bare-tick the same window with an area of the clock card's size in place of the one that
//              fills it, drawn again once a second: the floor of the clock's frames
//   Idle/app   the app's window on the weather tab of a signed-in user (the devserver's sample
//              places), once the first place's dashboard has loaded and the window has come to
//              rest; the clock's second hand and the compass sit below the fold
//   Idle/clock the same window with its dashboard scrolled until the clock card is on screen,
//              its hands stepping once a second
// Before it comes to rest, the app's window is given a few other sizes and its own again, as a
// person who resizes it does; spare_MB is what the surface pool still keeps at the end.
// Each shows its window, waits for it to come to rest, then counts over `kSeconds` the CPU time
// of the whole process (every thread: getrusage; kernel_ms is its part in the kernel), the minor page faults
// (fresh pages the system hands out) and the frames drawn. All use the cairo renderer unless GSK_RENDERER
// says otherwise, and the allocator is set as the program sets it. Under callgrind each measurement is
// counted on its own: the counts are zeroed as it starts and dumped as it ends ("at rest"), so that the
// instructions of a tick are the dump's total over its frames (valgrind --tool=callgrind --dump-instr=no
// bench/idle/bench_idle
// --benchmark_filter=Idle/clock, then callgrind_annotate on the last callgrind.out file).
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <glib.h>
#include <gtk/gtk.h>
#include <malloc.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "app/AppWindowContent.h"
#include "app/StratovaneApp.h"
#include "bench/support/Devserver.h"
#include "dashboard/WeatherView.h"
#include "platform/core/Bundle.h"
#include "platform/core/GLibMainQueue.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/host/WindowHost.h"
#include "platform/system/WhatsNew.h"
#include "platform/view/ScrollView.h"
#include "platform/view/SurfacePool.h"

namespace {

namespace fs = std::filesystem;
namespace view = platform::view;

constexpr double kSeconds = 30;

// The CPU time of the whole process in user space and in the kernel, in seconds.
struct CpuSeconds {
    double user = 0;
    double system = 0;
    double total() const { return user + system; }
};

CpuSeconds cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return {seconds(usage.ru_utime), seconds(usage.ru_stime)};
}

long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Runs the main loop until `done` holds or `limit` seconds have gone; false then.
bool runUntil(const std::function<bool()>& done, double limit) {
    const gint64 until = g_get_monotonic_time() + gint64(limit * G_USEC_PER_SEC);
    while (!done()) {
        if (g_get_monotonic_time() > until) return false;
        if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(2000);
    }
    return true;
}

// Runs the main loop for `seconds`, sleeping while nothing is due (polling would cost CPU).
void runFor(double seconds) {
    bool over = false;
    g_timeout_add(
        guint(seconds * 1000),
        [](gpointer flag) {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        },
        &over);
    while (!over) g_main_context_iteration(nullptr, TRUE);
}

// CPU time and frames over kSeconds of the loop, as the benchmark's counters.
void measureAtRest(benchmark::State& state, const std::function<int()>& framesDrawn) {
    const int frames = framesDrawn();
    const CpuSeconds cpu = cpuSeconds();
    const long faults = minorFaults();
    const gint64 start = g_get_monotonic_time();
    CALLGRIND_ZERO_STATS;
    runFor(kSeconds);
    CALLGRIND_DUMP_STATS_AT("at rest");
    const double wall = double(g_get_monotonic_time() - start) / G_USEC_PER_SEC;
    const CpuSeconds after = cpuSeconds();
    const double used = after.total() - cpu.total();
    state.SetIterationTime(wall);
    state.counters["cpu_ms"] = used * 1000;
    state.counters["cpu_percent"] = 100 * used / wall;
    state.counters["kernel_ms"] = (after.system - cpu.system) * 1000;
    state.counters["frames"] = framesDrawn() - frames;
    state.counters["frames_per_s"] = (framesDrawn() - frames) / wall;
    state.counters["faults"] = double(minorFaults() - faults);
}

int bareFrames = 0;

void bareDraw(GtkDrawingArea*, cairo_t* cr, int width, int height, gpointer) {
    cairo_set_source_rgb(cr, 0.36, 0.62, 0.93);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_fill(cr);
    ++bareFrames;
}

// The bare window; with `tickEvery`, its area is the clock card's size and drawn again every
// `tickEvery` seconds.
void bareWindow(benchmark::State& state, unsigned tickEvery) {
    for (auto _ : state) {
        GtkWidget* window = gtk_window_new();
        gtk_window_set_default_size(GTK_WINDOW(window), 393, 852);
        GtkWidget* area = gtk_drawing_area_new();
        gtk_drawing_area_set_draw_func(GTK_DRAWING_AREA(area), &bareDraw, nullptr, nullptr);
        if (tickEvery > 0) {
            gtk_widget_set_size_request(area, 180, 300);
            gtk_widget_set_halign(area, GTK_ALIGN_CENTER);
            gtk_widget_set_valign(area, GTK_ALIGN_CENTER);
        }
        gtk_window_set_child(GTK_WINDOW(window), area);
        gtk_window_present(GTK_WINDOW(window));
        if (!runUntil([] { return bareFrames > 0; }, 30)) state.SkipWithError("the bare window drew nothing");
        guint tick = 0;
        if (tickEvery > 0)
            tick = g_timeout_add_seconds(
                tickEvery,
                [](gpointer widget) -> gboolean {
                    gtk_widget_queue_draw(static_cast<GtkWidget*>(widget));
                    return G_SOURCE_CONTINUE;
                },
                area);
        runFor(2);
        measureAtRest(state, [] { return bareFrames; });
        if (tick) g_source_remove(tick);
        gtk_window_destroy(GTK_WINDOW(window));
    }
}

void BM_IdleBare(benchmark::State& state) {
    bareWindow(state, 0);
}

void BM_IdleBareTick(benchmark::State& state) {
    bareWindow(state, 1);
}

// The devserver with its sample places, and the settings file that points the app at it.
class Devserver : public bench::Devserver {
  public:
    explicit Devserver(const fs::path& root)
        : bench::Devserver(arguments(root)), settings_(root / "settings.json") {}
    const fs::path& settings() const { return settings_; }

    std::string post(const std::string& target, const std::string& body) const {
        std::string reply;
        CURL* curl = curl_easy_init();
        if (!curl) return reply;
        const std::string url = base() + target;
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
        curl_easy_setopt(
            curl, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* out) {
                static_cast<std::string*>(out)->append(data, size * count);
                return size * count;
            });
        curl_easy_perform(curl);
        curl_easy_cleanup(curl);
        return reply;
    }

  private:
    static std::vector<std::string> arguments(const fs::path& root) {
        fs::create_directories(root / "data");
        return {"--data",         (root / "data").string(),
                "--log",          (root / "requests.log").string(),
                "--settings-out", (root / "settings.json").string(),
                "--sample-places"};
    }
    fs::path settings_;
};

// A device signed in without an account, as a later launch finds it.
bool signIn(const Devserver& devserver) {
    const std::string reply = devserver.post("api/1_7/login_later.php", "code=idle-bench-device");
    std::smatch match;
    if (!std::regex_search(reply, match, std::regex("\"id\"\\s*:\\s*([0-9]+)"))) return false;
    auto& defaults = platform::core::UserDefaults::standard();
    defaults.set("uuId", std::string("0f8fad5b-d9cb-469f-a165-70867728950e"));
    defaults.set("laterLogin", true);
    defaults.set("hasLaunchedOnce", true);
    defaults.set("id_user", std::int64_t(std::stoll(match[1])));
    return true;
}

const WeatherView::State* weatherState(const view::Node& node) {
    if (view::showsComponent<WeatherView>(node)) return view::componentState<WeatherView>(node);
    for (const auto& child : node.children())
        if (const auto* found = weatherState(*child)) return found;
    return nullptr;
}

// The dashboard of the first place: the scroll view of the pager's first page.
view::Node* firstDashboard(const view::Node& node) {
    std::function<view::Node*(const view::Node&)> scrollIn = [&](const view::Node& n) -> view::Node* {
        if (n.element().typeName() == "ScrollView") return const_cast<view::Node*>(&n);
        for (const auto& child : n.children())
            if (n.element().showsChild(n, *child))
                if (view::Node* found = scrollIn(*child)) return found;
        return nullptr;
    };
    if (node.element().typeName() == "PageStrip")
        return node.children().empty() ? nullptr : scrollIn(*node.children().front());
    for (const auto& child : node.children())
        if (view::Node* found = firstDashboard(*child)) return found;
    return nullptr;
}

const view::Node* findType(const view::Node& node, const std::string& type) {
    if (node.element().typeName() == type) return &node;
    for (const auto& child : node.children())
        if (const view::Node* found = findType(*child, type)) return found;
    return nullptr;
}

// Scrolls the first dashboard until the clock card lies wholly on screen; false when it never does.
bool scrollToClock(platform::host::WindowHost& host) {
    view::Node* board = host.graph().root() ? firstDashboard(*host.graph().root()) : nullptr;
    if (!board) return false;
    for (double offset = 0; offset < 20000; offset += 60) {
        const view::Node* clock = findType(*board, "ClockView");
        if (clock && clock->visualFrame().minY() >= board->visualFrame().minY() &&
            clock->visualFrame().maxY() <= board->visualFrame().maxY())
            return true;
        view::setScrollOffset(*board, {0, offset});
        host.graph().requestRedraw(*board);
        const int drawn = host.framesDrawn();
        // A step that changes nothing on show draws no frame.
        runUntil([&] { return host.framesDrawn() > drawn && !host.graph().needsUpdate(); }, 1);
    }
    return false;
}

void idleApp(benchmark::State& state, bool clockOnScreen) {
    char pattern[] = "/tmp/stratovane-idle-XXXXXX";
    if (!mkdtemp(pattern)) return state.SkipWithError("no scratch folder");
    const fs::path root = pattern;
    setenv("STRATOVANE_HOME", (root / "home").c_str(), 1);
    {
        Devserver devserver(root / "devserver");
        if (!devserver.ready()) return state.SkipWithError("the devserver did not start");
        platform::core::Settings::useFile(devserver.settings().string());
        if (!signIn(devserver)) return state.SkipWithError("the devserver signed no one in");
        // A later launch: this version's What's New was seen and closed on an earlier one, so
        // the dashboard is what the window shows, not the sheet over it.
        platform::system::WhatsNewVersionStore().markPresented(
            platform::system::WhatsNew::Version::parse(platform::core::Bundle::main().shortVersion()));
        for (auto _ : state) {
            auto app = std::make_unique<StratovaneApp>();
            auto host = std::make_unique<platform::host::WindowHost>(windowContent(*app));
            host->show();
            auto& graph = host->graph();
            const bool loaded = runUntil(
                [&] {
                    const auto* weather = graph.root() ? weatherState(*graph.root()) : nullptr;
                    return weather && weather->screen->isWeatherLoaded.get();
                },
                60);
            if (!loaded) state.SkipWithError("the weather tab did not load");
            // A few sizes and back: each leaves the window's layers and kept drawings behind.
            for (auto [width, height] : {std::pair{430, 900}, {360, 780}, {480, 960}, {393, 852}}) {
                gtk_window_set_default_size(GTK_WINDOW(host->window()), width, height);
                const view::Size size{double(width), double(height)};
                if (!runUntil([&] { return graph.size() == size && !graph.needsUpdate(); }, 10))
                    state.SkipWithError("the window took no other size");
                runFor(0.5);
            }
            // At rest: no frame asked for during a whole second.
            for (int i = 0; i < 60; ++i) {
                const int requested = host->framesRequested();
                runFor(1);
                if (host->framesRequested() == requested && !host->frameRequested()) break;
            }
            if (clockOnScreen) {
                if (!scrollToClock(*host)) state.SkipWithError("the clock card never came on screen");
                // Whatever the scroll brought into view settles; the clock goes on stepping.
                runFor(3);
            }
            measureAtRest(state, [&] { return host->framesDrawn(); });
            state.counters["spare_MB"] = double(view::SurfacePool::shared().spareBytes()) / (1 << 20);
            host->close();
            host.reset();
            app.reset();
        }
    }
    platform::core::Settings::useFile("");
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

}  // namespace

BENCHMARK(BM_IdleBare)->Name("Idle/bare")->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_IdleBareTick)->Name("Idle/bare-tick")->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
void BM_IdleApp(benchmark::State& state) {
    idleApp(state, false);
}

void BM_IdleClock(benchmark::State& state) {
    idleApp(state, true);
}

BENCHMARK(BM_IdleApp)->Name("Idle/app")->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_IdleClock)->Name("Idle/clock")->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    // The program's allocator settings (app/main.cpp).
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    if (!getenv("GSK_RENDERER")) setenv("GSK_RENDERER", "cairo", 1);
    if (!gtk_init_check()) {
        std::fprintf(stderr, "bench_idle: needs a display (run it under xvfb-run)\n");
        return 1;
    }
    platform::core::MainQueue::install(std::make_shared<platform::core::GLibMainQueue>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
