// The full-screen weather map as the map page shows it: the clouds layer over the dark base map
// and the place's marker, 393 x 852 points at scale 2, every tile already in the cache (goal:
// a frame in at most 8 ms). Beside it, the floor: the same tiles painted straight with cairo at
// the same places, and the marker. Then what tiles cost from the memory cache and from the disk
// cache beside the bare lookups (a hash map; the tile's PNG file decoded by cairo), and how many
// of the tiles on show during a long pan the memory cache held.
//
// The tiles and the style come from stratovane-devserver, started for the program; the cache is
// under a temporary STRATOVANE_HOME.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "bench/support/Devserver.h"
#include "bench/support/Ratios.h"
#include "maps/WeatherMapViewController.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/Settings.h"
#include "platform/map/Geometry.h"
#include "platform/map/MapEngine.h"
#include "platform/map/TileCache.h"
#include "platform/map/ViewController.h"
#include "platform/view/RasterCache.h"
#include "platform/view/RetainedDrawing.h"
#include "platform/view/ViewGraph.h"
#include "platform/view/Views.h"

namespace fs = std::filesystem;
namespace core = platform::core;
using namespace platform::map;

namespace {

constexpr double kScale = 2;
const platform::view::Size kPhone{393, 852};

bench::Devserver& devserver() {
    static bench::Devserver server;
    return server;
}

// Drains the main queue until `done`, or for `limit` at most.
bool drainUntil(core::ManualMainQueue& queue, const std::function<bool()>& done,
                std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        queue.runUntilIdle();
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Every tile the map shows now, of every source, with where it lies in the view.
struct PlacedTile {
    std::string url;
    platform::view::Rect frame;
};
std::vector<PlacedTile> placedTiles(const MapView& map) {
    std::vector<PlacedTile> out;
    const auto& camera = map.map().cameraState();
    const double world = mercator::worldSize(camera.zoom);
    const double cx = mercator::unitX(camera.center.longitude) * world,
                 cy = mercator::unitY(camera.center.latitude) * world;
    const auto size = map.frame().size;
    for (const auto& source : map.map().style().sources())
        for (const auto& tile : map.visibleTiles(source)) {
            const double side = world / std::exp2(tile.z);
            out.push_back({MapView::tileURL(source, tile),
                           {{tile.x * side - cx + size.width / 2, tile.y * side - cy + size.height / 2},
                            {side, side}}});
        }
    return out;
}

// The page's map, loaded, with every tile of its first frame come.
struct FullScreenMap {
    std::shared_ptr<core::ManualMainQueue> queue = core::ManualMainQueue::installNew();
    std::shared_ptr<MapsCurrentCloudsDetailViewController> controller =
        std::make_shared<MapsCurrentCloudsDetailViewController>();
    std::unique_ptr<platform::view::ViewGraph> graph;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(kPhone.width* kScale),
                                                          int(kPhone.height* kScale));
    bool ready = false;

    FullScreenMap() {
        controller->lat = "45.4642";
        controller->lon = "9.19";
        graph = std::make_unique<platform::view::ViewGraph>(platform::view::View(controllerView(controller)),
                                                            kPhone);
        graph->update();
        MapView& view = map();
        ready = drainUntil(*queue, [&] {
            graph->update();
            if (!view.map().isLoaded() || view.map().style().sources().size() < 2) return false;
            for (const auto& tile : placedTiles(view))
                if (!MapEngine::current().tileInMemory(tile.url)) return false;
            return true;
        });
        draw();
    }
    ~FullScreenMap() { cairo_surface_destroy(surface); }
    MapView& map() { return *controller->mapView; }
    void draw() {
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, kScale, kScale);
        graph->draw(cr, kScale);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
    }
};

// A frame while the map moves: a point's pan, the view drawn (the map anew, as it moved).
void BM_MapFrame(benchmark::State& state) {
    FullScreenMap page;
    if (!page.ready) return state.SkipWithError("the map did not load from the devserver");
    double step = 1;
    for (auto _ : state) {
        page.map().pan(step, 0);
        step = -step;
        page.queue->runUntilIdle();
        page.graph->update();
        page.draw();
    }
}
BENCHMARK(BM_MapFrame)->Unit(benchmark::kMillisecond);

// The floor: the same tiles painted straight onto the surface, and the marker.
void BM_DirectCairoFloor(benchmark::State& state) {
    FullScreenMap page;
    if (!page.ready) return state.SkipWithError("the map did not load from the devserver");
    struct Painted {
        std::shared_ptr<const TileImage> image;
        platform::view::Rect frame;
    };
    std::vector<Painted> tiles;
    for (const auto& tile : placedTiles(page.map()))
        if (auto image = MapEngine::current().tileInMemory(tile.url)) tiles.push_back({image, tile.frame});
    const MapPoint marker = page.map().point({45.4642, 9.19});
    for (auto _ : state) {
        cairo_t* cr = cairo_create(page.surface);
        cairo_scale(cr, kScale, kScale);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
        cairo_paint(cr);
        for (const auto& t : tiles) {
            cairo_save(cr);
            cairo_rectangle(cr, t.frame.origin.x, t.frame.origin.y, t.frame.size.width, t.frame.size.height);
            cairo_clip(cr);
            cairo_translate(cr, t.frame.origin.x, t.frame.origin.y);
            cairo_scale(cr, t.frame.size.width / t.image->width(), t.frame.size.height / t.image->height());
            cairo_set_source_surface(cr, t.image->surface(), 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
            cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_arc(cr, marker.x, marker.y, 10, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_fill(cr);
        cairo_destroy(cr);
        cairo_surface_flush(page.surface);
    }
}
BENCHMARK(BM_DirectCairoFloor)->Unit(benchmark::kMillisecond);

// A thousand tiles from the memory cache (the frame's tiles in turn), beside bare hash-map
// lookups of the same addresses.
constexpr int kLookups = 1000;
void BM_TileMemoryHit(benchmark::State& state) {
    FullScreenMap page;
    if (!page.ready) return state.SkipWithError("the map did not load from the devserver");
    const auto tiles = placedTiles(page.map());
    for (auto _ : state)
        for (int i = 0; i < kLookups; ++i)
            benchmark::DoNotOptimize(TileCache::shared().cached(tiles[i % tiles.size()].url));
}
BENCHMARK(BM_TileMemoryHit)->Unit(benchmark::kMicrosecond);

void BM_HashMapFloor(benchmark::State& state) {
    FullScreenMap page;
    if (!page.ready) return state.SkipWithError("the map did not load from the devserver");
    std::unordered_map<std::string, std::shared_ptr<const TileImage>> table;
    for (const auto& tile : placedTiles(page.map()))
        table[tile.url] = MapEngine::current().tileInMemory(tile.url);
    const auto tiles = placedTiles(page.map());
    for (auto _ : state)
        for (int i = 0; i < kLookups; ++i)
            benchmark::DoNotOptimize(table.find(tiles[i % tiles.size()].url)->second);
}
BENCHMARK(BM_HashMapFloor)->Unit(benchmark::kMicrosecond);

// A tile from the disk cache (memory emptied each time), beside cairo decoding the stored file.
void BM_TileDiskHit(benchmark::State& state) {
    FullScreenMap page;
    if (!page.ready) return state.SkipWithError("the map did not load from the devserver");
    TileCache disk(TileCache::shared().folder(), TileCache::Limits{});
    const std::string url = placedTiles(page.map()).front().url;
    if (!disk.cached(url)) return state.SkipWithError("the tile is not on disk");
    for (auto _ : state) {
        disk.clearMemory();
        benchmark::DoNotOptimize(disk.cached(url));
    }
    state.counters["disk_hits"] = disk.stats().diskHits;
}
BENCHMARK(BM_TileDiskHit)->Unit(benchmark::kMicrosecond);

void BM_PngDecodeFloor(benchmark::State& state) {
    FullScreenMap page;
    if (!page.ready) return state.SkipWithError("the map did not load from the devserver");
    const std::string file =
        TileCache::shared().fileFor(placedTiles(page.map()).front().url).string() + ".png";
    if (!fs::exists(file)) return state.SkipWithError("the tile is not on disk");
    for (auto _ : state) {
        cairo_surface_t* surface = cairo_image_surface_create_from_png(file.c_str());
        benchmark::DoNotOptimize(surface);
        cairo_surface_destroy(surface);
    }
}
BENCHMARK(BM_PngDecodeFloor)->Unit(benchmark::kMicrosecond);

// A long pan (40 drags of 60 points east, then back west): of the tiles on show after each
// drag, the share that the memory cache held when the drag began; the rest load. The way back
// should find every tile.
void BM_PanHitRatio(benchmark::State& state) {
    FullScreenMap page;
    if (!page.ready) return state.SkipWithError("the map did not load from the devserver");
    const auto before = TileCache::shared().stats();
    double held = 0, shown = 0;
    for (auto _ : state) {
        for (double direction : {-60.0, 60.0})
            for (int i = 0; i < 40; ++i) {
                page.map().pan(direction, 0);
                for (const auto& tile : placedTiles(page.map())) {
                    ++shown;
                    if (MapEngine::current().tileInMemory(tile.url)) ++held;
                }
                drainUntil(
                    *page.queue,
                    [&] {
                        for (const auto& tile : placedTiles(page.map()))
                            if (TileCache::shared().isLoading(tile.url)) return false;
                        return true;
                    },
                    std::chrono::seconds(5));
                page.graph->update();
                page.draw();
            }
    }
    state.counters["tiles_shown"] = shown;
    state.counters["network_loads"] = TileCache::shared().stats().networkLoads - before.networkLoads;
    state.counters["hit_ratio"] = shown > 0 ? held / shown : 0;
}
BENCHMARK(BM_PanHitRatio)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    char home[] = "/tmp/stratovane-map-bench-XXXXXX";
    if (!mkdtemp(home)) return 1;
    setenv("STRATOVANE_HOME", home, 1);
    std::string base = devserver().base();
    if (base.empty()) {
        std::fprintf(stderr, "the devserver did not start\n");
        return 1;
    }
    core::Settings::set("MAP_TOKEN", "devserver-map-token");
    core::Settings::set("MAP_BASE_STYLE_URL", base + "styles/");
    base.pop_back();
    core::Settings::set("OPENWEATHERMAP_BASE_URL", base);
    core::Settings::set("OPENWEATHERMAP_KEY", "devserver-openweathermap-key");
    const int status = bench::runWithRatios(
        argc, argv,
        {{"full-screen map frame, cached tiles (goal <= 8 ms)", "BM_MapFrame", "BM_DirectCairoFloor", 0,
          true},
         {"1,000 tiles from the memory cache", "BM_TileMemoryHit", "BM_HashMapFloor", 0, true},
         {"tile from the disk cache", "BM_TileDiskHit", "BM_PngDecodeFloor", 0, true}});
    std::error_code ignored;
    fs::remove_all(home, ignored);
    return status;
}
