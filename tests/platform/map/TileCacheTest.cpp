// The tile cache over real HTTP: memory, disk, expiry, failures and eviction.
#include <gtest/gtest.h>

#include "platform/core/ManualMainQueue.h"
#include "platform/map/MapEngine.h"
#include "platform/map/MapView.h"
#include "platform/map/TileCache.h"
#include "support/DevserverFixture.h"
#include "support/QueueDraining.h"
#include "support/TempHome.h"

namespace {

using namespace platform::map;
using platform::core::ManualMainQueue;
using testing_support::drainUntil;

class TileCacheTest : public testing_support::DevserverSuite {
  protected:
    void SetUp() override { queue = ManualMainQueue::installNew(); }

    std::string tile(int z, int x, int y, const std::string& appid = "devserver-openweathermap-key") const {
        return devserver().baseUrl() + "map/clouds_new/" + std::to_string(z) + "/" + std::to_string(x) + "/" +
               std::to_string(y) + ".png?appid=" + appid;
    }

    // Fetches and waits; the tile, or null for a failure.
    std::shared_ptr<const TileImage> load(TileCache& cache, const std::string& url) {
        if (auto hit = cache.cached(url)) return hit;
        bool done = false;
        std::shared_ptr<const TileImage> result;
        cache.fetch(url, owner, [&](std::shared_ptr<const TileImage> image) {
            result = image;
            done = true;
        });
        EXPECT_TRUE(drainUntil(*queue, [&] { return done; }));
        return result;
    }

    testing_support::TempHome home;
    std::shared_ptr<ManualMainQueue> queue;
    std::shared_ptr<int> owner = std::make_shared<int>(0);
};

TEST_F(TileCacheTest, ASecondAskIsAnsweredFromMemoryAndANewCacheReadsTheDisk) {
    const auto folder = home.path() / "tiles";
    TileCache cache(folder, {});
    auto first = load(cache, tile(3, 4, 2));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 256);
    EXPECT_EQ(cache.cached(tile(3, 4, 2)), first);
    EXPECT_EQ(cache.stats().networkLoads, 1);
    EXPECT_EQ(cache.stats().memoryHits, 1);

    TileCache later(folder, {});  // as in a new process
    ASSERT_TRUE(later.cached(tile(3, 4, 2)));
    EXPECT_EQ(later.stats().diskHits, 1);
    EXPECT_EQ(later.stats().networkLoads, 0);
}

TEST_F(TileCacheTest, DiskCopiesExpireAfterTheirMaxAge) {
    const auto folder = home.path() / "tiles";
    double now = 1000;
    TileCache cache(folder, {});
    cache.setClock([&] { return now; });
    ASSERT_TRUE(load(cache, tile(2, 1, 1)));
    TileCache fresh(folder, {});
    fresh.setClock([&] { return now + 599; });  // the devserver says max-age=600
    EXPECT_TRUE(fresh.cached(tile(2, 1, 1)));
    TileCache stale(folder, {});
    stale.setClock([&] { return now + 601; });
    EXPECT_FALSE(stale.cached(tile(2, 1, 1)));
}

TEST_F(TileCacheTest, FailuresAreNotKept) {
    TileCache cache(home.path() / "tiles", {});
    EXPECT_FALSE(load(cache, tile(1, 0, 0, "wrong")));  // 401
    EXPECT_EQ(cache.stats().failures, 1);
    EXPECT_FALSE(cache.cached(tile(1, 0, 0, "wrong")));
    EXPECT_FALSE(load(cache, tile(1, 0, 0, "wrong")));
    EXPECT_EQ(cache.stats().networkLoads, 2);  // asked again, not answered from a cache
    EXPECT_EQ(cache.diskBytes(), 0u);
}

TEST_F(TileCacheTest, TheLeastRecentlyUsedTilesLeaveMemoryFirst) {
    TileCache::Limits limits;
    limits.memoryBytes = 3 * (256 * 256 * 4 + 200);
    TileCache cache(home.path() / "tiles", limits);
    for (int x = 0; x < 3; ++x) ASSERT_TRUE(load(cache, tile(2, x, 0)));
    ASSERT_TRUE(cache.inMemory(tile(2, 0, 0)));  // now the most recent
    ASSERT_TRUE(load(cache, tile(2, 3, 0)));
    EXPECT_TRUE(cache.inMemory(tile(2, 0, 0)));
    EXPECT_FALSE(cache.inMemory(tile(2, 1, 0)));
    EXPECT_LE(cache.memoryBytes(), limits.memoryBytes);
}

TEST_F(TileCacheTest, AnOwnerGoneBeforeTheReplyIsNotCalled) {
    TileCache cache(home.path() / "tiles", {});
    auto gone = std::make_shared<int>(0);
    bool called = false;
    cache.fetch(tile(4, 3, 3), gone, [&](std::shared_ptr<const TileImage>) { called = true; });
    gone.reset();
    ASSERT_TRUE(drainUntil(*queue, [&] { return !cache.isLoading(tile(4, 3, 3)); }));
    EXPECT_FALSE(called);
    EXPECT_TRUE(cache.inMemory(tile(4, 3, 3)));  // the tile is kept for the next map
}

TEST_F(TileCacheTest, AMapDestroyedWhileItsTilesLoadIsTouchedByNoReply) {
    MapEngine::install(nullptr);
    MapInitOptions options;
    options.styleURI.reset();
    options.styleJSON = R"({"version": 8, "sources": {"w": {"type": "raster", "tileSize": 256, "tiles": [")" +
                        devserver().baseUrl() +
                        R"(map/wind_new/{z}/{x}/{y}.png?appid=devserver-openweathermap-key"]}},
        "layers": [{"id": "w", "type": "raster", "source": "w"}]})";
    options.cameraOptions = {.center = LocationCoordinate2D{10, 20}, .zoom = 6.3};
    auto map = std::make_unique<MapView>(platform::view::Rect{{0, 0}, {393, 852}}, options);
    queue->runUntilIdle();  // the style is in; its tiles are on their way
    map.reset();
    // Under the sanitizers a reply reaching the map would be a use after free.
    ASSERT_TRUE(drainUntil(*queue, [&] {
        return TileCache::shared().stats().networkLoads > 0 && !TileCache::shared().isLoading("");
    }));
    queue->advance(1);
    for (int i = 0; i < 50; ++i) queue->runUntilIdle();
}

}  // namespace
