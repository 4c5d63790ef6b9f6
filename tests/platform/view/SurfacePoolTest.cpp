// The surface pool: a spare serves the next take of its size, and one that no take wants within
// the idle time goes back to the system then, however often frames take and give meanwhile.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/ManualMainQueue.h"
#include "platform/view/SurfacePool.h"

using platform::core::ManualMainQueue;
using platform::view::SurfacePool;

namespace {

constexpr double kIdle = 2;

std::size_t bytesOf(int width, int height) {
    return std::size_t(cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width)) * std::size_t(height);
}

// The window's layers as a ticking clock leaves them: each frame takes a surface of the clock's
// size for its new layer and gives back the one of the frame before, once that layer is gone.
class ClockFrames {
  public:
    explicit ClockFrames(SurfacePool& pool) : pool_(pool) {}
    ~ClockFrames() { pool_.give(shown_); }
    void draw() {
        cairo_surface_t* next = pool_.take(CAIRO_FORMAT_ARGB32, kWidth, kHeight, false);
        pool_.give(std::exchange(shown_, next));
    }
    static constexpr int kWidth = 330, kHeight = 170;

  private:
    SurfacePool& pool_;
    cairo_surface_t* shown_ = nullptr;
};

// What a few sizes of the window leave behind: its layers and kept drawings at each size.
std::size_t giveSizesLeftBehind(SurfacePool& pool) {
    std::size_t bytes = 0;
    for (auto [width, height] :
         std::vector<std::pair<int, int>>{{786, 1704}, {840, 1760}, {760, 1600}, {700, 400}}) {
        pool.give(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
        bytes += bytesOf(width, height);
    }
    return bytes;
}

// Spares left by earlier sizes of the window go at their idle time while frames go on coming,
// at a clock's pace or a scroll's; the clock's own spare, taken again at each frame, stays.
TEST(SurfacePoolTest, SparesNoFrameTakesGoAtTheirIdleTimeWhileFramesGoOn) {
    for (const double interval : {1.0, 0.25, 1.0 / 60}) {
        SCOPED_TRACE(interval);
        auto queue = ManualMainQueue::installNew();
        SurfacePool pool;
        pool.setIdleTime(kIdle);
        ClockFrames frames(pool);
        frames.draw();
        const std::size_t leftBehind = giveSizesLeftBehind(pool);
        double time = 0;
        auto drawUntil = [&](double until) {
            while (time + interval <= until + 1e-9) {
                queue->advance(interval);
                time += interval;
                frames.draw();
            }
        };

        drawUntil(kIdle - 0.1);
        EXPECT_GE(pool.spareBytes(), leftBehind) << "let go before their idle time";
        drawUntil(kIdle + 1);
        EXPECT_EQ(pool.spareCount(), 1u);
        EXPECT_EQ(pool.spareBytes(), bytesOf(ClockFrames::kWidth, ClockFrames::kHeight));
        drawUntil(20);
        EXPECT_EQ(pool.spareCount(), 1u);
        EXPECT_EQ(pool.made(), 2u) << "the clock's frames took their surfaces from the pool";

        // Once frames stop, the last spare goes too.
        queue->advance(kIdle);
        EXPECT_EQ(pool.spareCount(), 0u);
        EXPECT_EQ(pool.spareBytes(), 0u);
    }
}

// A spare taken again and given back waits its idle time from its last return.
TEST(SurfacePoolTest, ASpareTakenAgainInTimeWaitsFromItsLastReturn) {
    auto queue = ManualMainQueue::installNew();
    SurfacePool pool;
    pool.setIdleTime(kIdle);
    pool.give(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 400, 300));
    pool.give(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 100));

    queue->advance(1.5);
    cairo_surface_t* again = pool.take(CAIRO_FORMAT_ARGB32, 400, 300);
    EXPECT_EQ(pool.reused(), 1u);
    queue->advance(0.1);
    pool.give(again);  // at 1.6 s

    queue->advance(0.5);  // 2.1 s: the other went at 2 s
    ASSERT_EQ(pool.spareCount(), 1u);
    EXPECT_EQ(pool.spareBytes(), bytesOf(400, 300));
    queue->advance(1.4);  // 3.5 s
    EXPECT_EQ(pool.spareCount(), 1u);
    queue->advance(0.2);  // 3.7 s
    EXPECT_EQ(pool.spareCount(), 0u);
}

// Spares given back while another queue was the main one count from the new queue's present,
// whose clock theirs cannot be compared with, and go at their idle time on it.
TEST(SurfacePoolTest, SparesOfAnEarlierQueueGoAtTheirIdleTimeOnTheNewOne) {
    auto first = ManualMainQueue::installNew();
    SurfacePool pool;
    pool.setIdleTime(kIdle);
    first->advance(1000);
    pool.give(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 400, 300));

    // The new queue's clock starts at 0, and the trim asked of the old one never comes.
    auto second = ManualMainQueue::installNew();
    pool.give(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 100));
    second->advance(kIdle - 0.1);
    EXPECT_EQ(pool.spareCount(), 2u);
    second->advance(0.2);
    EXPECT_EQ(pool.spareCount(), 0u);
}

// Without an idle time spares stay until the limit pushes them out; a trim still asked of the
// queue when its pool goes does nothing.
TEST(SurfacePoolTest, SparesStayWithoutAnIdleTimeAndAPoolGoneIsNotTrimmed) {
    auto queue = ManualMainQueue::installNew();
    {
        SurfacePool pool;
        pool.give(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 400, 300));
        queue->advance(60);
        EXPECT_EQ(pool.spareCount(), 1u);
        pool.setIdleTime(kIdle);
        pool.give(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 100));
        EXPECT_EQ(queue->pendingCount(), 1u) << "one trim asked for both";
    }
    queue->advance(kIdle);
    EXPECT_EQ(queue->pendingCount(), 0u);
}

}  // namespace
