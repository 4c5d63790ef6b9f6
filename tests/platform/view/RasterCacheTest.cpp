// Outlines and pictures rasterised once and reused: the same pixels as drawn directly, one
// raster for the same shape on the same pixel phase, and a cache that keeps to its limit.
#include <gtest/gtest.h>

#include <string>

#include "Pixels.h"
#include "platform/view/RasterCache.h"
#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"

using namespace platform::view;
using platform::view::testing::Scene;

namespace {

// A heart: a custom outline of curves.
struct Heart {
    Path path(const Rect& r) const {
        Path p;
        p.moveTo({r.midX(), r.maxY()});
        p.addCurve({r.minX(), r.minY() + r.height() * 0.3},
                   {r.minX() + r.width() * 0.1, r.maxY() - r.height() * 0.3}, {r.minX(), r.midY()});
        p.addCurve({r.midX(), r.minY() + r.height() * 0.25}, {r.minX(), r.minY()}, {r.midX(), r.minY()});
        p.addCurve({r.maxX(), r.minY() + r.height() * 0.3}, {r.midX(), r.minY()}, {r.maxX(), r.minY()});
        p.addCurve({r.midX(), r.maxY()}, {r.maxX(), r.midY()},
                   {r.maxX() - r.width() * 0.1, r.maxY() - r.height() * 0.3});
        p.closeSubpath();
        return p;
    }
};

struct Case {
    std::string name;
    View view;
};

class RasterCacheTest : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        platform::core::ManualMainQueue::installNew();
        RasterCache::shared().clear();
    }
    void TearDown() override { RasterCache::shared().setEnabled(true); }
};

TEST_P(RasterCacheTest, CachedDrawingHasTheDirectPixels) {
    // Drawn twice at a fractional place and scale 2 and 3: the second draw comes from the cache.
    for (double scale : {2.0, 3.0}) {
        Scene scene(VStack({Spacer().frame(0.3, 0.3), GetParam().view}).padding(7.25), {160, 160});
        scene.runUntilIdle();
        RasterCache::shared().setEnabled(false);
        const Pixels direct(scene.graph(), scale);
        RasterCache::shared().setEnabled(true);
        const Pixels first(scene.graph(), scale);
        const Pixels second(scene.graph(), scale);
        EXPECT_GT(RasterCache::shared().count(), 0u);
        for (const Pixels* cached : {&first, &second}) {
            const auto d = difference(*cached, direct, 1);
            EXPECT_LE(d.largest, 3) << "scale " << scale;
            EXPECT_LT(d.shareBeyond, 0.001) << "scale " << scale;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RasterCacheTest,
    ::testing::Values(
        Case{"Ring", Circle().stroke(Color::blue(), 6).frame(80, 80)},
        Case{"GradientArc", Circle()
                                .trim(0, 0.7)
                                .stroke(LinearGradient{Gradient{Color::cyan(), Color::red()}},
                                        StrokeStyle{8, LineCap::round})
                                .frame(90, 90)},
        Case{"DashedCard",
             RoundedRectangle(14, RoundedCornerStyle::continuous)
                 .stroke(Color::black(), StrokeStyle{2, LineCap::butt, LineJoin::miter, 10, {6, 3}})
                 .frame(120, 70)},
        Case{"Capsule", Capsule()
                            .fill(LinearGradient{Gradient{Color::yellow(), Color::orange()},
                                                 UnitPoint::leading(), UnitPoint::trailing()})
                            .frame(130, 12)},
        Case{"Heart", Shape(Heart{}).fill(Color::pink()).frame(70, 60)},
        Case{"TurnedNeedle", Capsule().fill(Color::red()).frame(4, 50).rotationEffect(Angle::degrees(33))},
        Case{"Symbol",
             Image::systemName("sun.max.fill").font(Font::largeTitle()).foregroundColor(Color::orange())},
        Case{"Asset", Image("1000_day").resizable().frame(60, 60)},
        Case{"Icon", Image("AppIcon").resizable().frame(96, 96)}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// Under a curved clip cairo cuts each shape by the clip's outline as it draws it; pixels kept
// beforehand and masked by the clip would differ at the edges, so nothing is kept there.
TEST(RasterCacheSharing, UnderACurvedClipEverythingIsDrawnDirectly) {
    platform::core::ManualMainQueue::installNew();
    auto& cache = RasterCache::shared();
    for (View clipped : {View(Image("AppIcon").resizable().frame(96, 96).cornerRadius(22)),
                         Circle().stroke(Color::blue(), 6).frame(80, 80).padding(-6).cornerRadius(20),
                         Shape(Heart{}).fill(Color::pink()).frame(70, 60).clipShape(Circle())}) {
        cache.clear();
        Scene scene(VStack({clipped, Rectangle().fill(Color::gray()).frame(20, 20).clipped()}).padding(7.25),
                    {160, 200});
        scene.runUntilIdle();
        cache.setEnabled(false);
        const Pixels direct(scene.graph(), 2);
        cache.setEnabled(true);
        const Pixels drawn(scene.graph(), 2);
        EXPECT_EQ(cache.count(), 0u);
        EXPECT_EQ(difference(drawn, direct, 0).largest, 0);
    }
}

TEST(RasterCacheSharing, CardsOnWholePixelsShareOneRaster) {
    platform::core::ManualMainQueue::installNew();
    auto& cache = RasterCache::shared();
    cache.clear();
    // Rings 60.5 points apart: 121 pixels at scale 2, so each lands on the same phase.
    auto ring = [] { return Circle().stroke(Color::blue(), 6).frame(60, 60).padding(0.25); };
    Scene scene(HStack(alignment::center, 0, {ring(), ring(), ring(), ring(), ring()}), {320, 80});
    scene.runUntilIdle();
    Pixels drawn(scene.graph(), 2);
    EXPECT_EQ(cache.count(), 1u);

    // At scale 3 the rings fall on different phases: one raster each (a whole pixel apart
    // every second ring: 181.5 pixels).
    cache.clear();
    Pixels finer(scene.graph(), 3);
    EXPECT_EQ(cache.count(), 2u);
}

TEST(RasterCacheSharing, TheCacheKeepsToItsLimit) {
    platform::core::ManualMainQueue::installNew();
    auto& cache = RasterCache::shared();
    cache.clear();
    const std::size_t limit = cache.limit();
    cache.setLimit(64 * 1024);
    std::vector<View> rings;
    for (int i = 0; i < 30; ++i) rings.push_back(Circle().stroke(Color::blue(), 1 + i * 0.25).frame(40, 40));
    Scene scene(VStack(alignment::center, 0, std::move(rings)), {60, 1300});
    scene.runUntilIdle();
    Pixels drawn(scene.graph(), 2);
    EXPECT_LE(cache.bytes(), 64u * 1024);
    EXPECT_GT(cache.count(), 0u);
    cache.setLimit(limit);
}

}  // namespace
