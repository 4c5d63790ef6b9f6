// The widget host's resident memory: the host alone (its platform, a drawn face of its own), then
// with both plug-ins loaded, each kind placed in every family, one timeline each and every face
// drawn. The goal: at most 30 MB more. The weather service is a closed port, so that timelines
// come at once (with the no-reply record) and the figure holds no network buffers.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <glib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "platform/core/GLibMainQueue.h"
#include "platform/host/HeadlessHost.h"
#include "platform/view/Views.h"
#include "platform/widgetkit/host/WidgetHost.h"

namespace {

using platform::widgetkit::host::WidgetHost;

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double baseline = 0;

void BM_HostAlone(benchmark::State& state) {
    for (auto _ : state) {
        platform::host::HeadlessHost face(platform::view::Text(std::string("30°")), {158, 158}, 2);
        cairo_surface_destroy(face.renderImage());
    }
    baseline = residentMegabytes();
    state.counters["resident_MB"] = baseline;
}

void BM_HostWithBothPlugins(benchmark::State& state) {
    static std::shared_ptr<WidgetHost> host;
    for (auto _ : state) {
        if (!host) {
            host = std::make_shared<WidgetHost>(WidgetHost::Options{
                std::filesystem::path(STRATOVANE_PLUGIN_DIR) / "StratovaneWidgetExtension.so",
                std::filesystem::path(STRATOVANE_PLUGIN_DIR) / "StratovaneIntent.so", "en", 120, false});
            if (!host->load()) {
                state.SkipWithError("the plug-ins did not load");
                return;
            }
            for (const auto& kind : host->kinds())
                for (auto family : kind.families) host->addInstance(kind.kind, family);
            auto done = [] {
                for (const auto& i : host->instances())
                    if (i.timelinesReceived == 0) return false;
                return true;
            };
            for (int i = 0; i < 1000 && !done(); ++i) g_main_context_iteration(nullptr, TRUE);
        }
        for (const auto& instance : host->instances()) {
            cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 676, 316);
            cairo_t* cr = cairo_create(surface);
            cairo_scale(cr, 2, 2);
            for (bool dark : {false, true}) host->drawFace(instance, cr, 2, dark);
            cairo_destroy(cr);
            cairo_surface_destroy(surface);
        }
    }
    const double with = residentMegabytes();
    state.counters["resident_MB"] = with;
    state.counters["more_than_alone_MB"] = with - baseline;
    state.counters["limit_MB"] = 30;
}

BENCHMARK(BM_HostAlone)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostWithBothPlugins)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    char home[] = "/tmp/stratovane-widget-bench-XXXXXX";
    if (mkdtemp(home)) setenv("STRATOVANE_HOME", home, 1);
    const std::string settings = std::string(home) + "/settings.json";
    std::ofstream(settings) << R"({"WEATHERSTACK_BASE_URL": "http://127.0.0.1:9/", "SENSORS": "simulated",
                               "GEOCODER_BASE_URL": "http://127.0.0.1:9"})";
    setenv("STRATOVANE_SETTINGS", settings.c_str(), 1);
    platform::core::MainQueue::install(std::make_shared<platform::core::GLibMainQueue>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
