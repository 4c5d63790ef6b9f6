// The hand-rasterised coverage of series lines and areas.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/chart/CoverageMask.h"

namespace {

using platform::chart::CoverageMask;
using platform::view::Point;

// A 100 x 60 point surface at scale 2, painted black through a mask.
class Canvas {
  public:
    Canvas()
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 120), cairo_surface_destroy),
          cr_(cairo_create(surface_.get()), cairo_destroy) {
        cairo_scale(cr_.get(), 2, 2);
        cairo_set_source_rgba(cr_.get(), 0, 0, 0, 1);
    }
    cairo_t* cr() { return cr_.get(); }
    // The coverage (0 to 255) of the device pixel under a point.
    int at(double x, double y) {
        cairo_surface_flush(surface_.get());
        const unsigned char* data = cairo_image_surface_get_data(surface_.get());
        const int stride = cairo_image_surface_get_stride(surface_.get());
        return data[int(y * 2) * stride + int(x * 2) * 4 + 3];
    }

  private:
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface_;
    std::unique_ptr<cairo_t, void (*)(cairo_t*)> cr_;
};

TEST(CoverageMaskTest, ALineIsItsWidthAcrossWithRoundEnds) {
    Canvas canvas;
    std::vector<unsigned char> scratch;
    {
        CoverageMask mask(canvas.cr(), {{0, 0}, {100, 60}}, scratch);
        ASSERT_TRUE(mask.usable());
        mask.addLine({{20, 30}, {50, 30}, {80, 30}}, 2);
        mask.paint(canvas.cr());
    }
    EXPECT_EQ(canvas.at(35, 30.25), 255);
    EXPECT_EQ(canvas.at(35, 29.25), 255);  // 1 point above the centre line: still inside
    EXPECT_EQ(canvas.at(35, 31.25), 0);    // just past the lower edge
    EXPECT_EQ(canvas.at(35, 28.25), 0);
    EXPECT_EQ(canvas.at(80.25, 30.25), 255);  // the round end past the last point
    EXPECT_EQ(canvas.at(81.75, 30.25), 0);
    EXPECT_EQ(canvas.at(20, 28.75), 0);  // round, not square: nothing at the corner
    // The scratch pixels are left zero for the next mask.
    EXPECT_TRUE(std::all_of(scratch.begin(), scratch.end(), [](unsigned char v) { return v == 0; }));
}

TEST(CoverageMaskTest, ASteepLineKeepsItsWidth) {
    Canvas canvas;
    std::vector<unsigned char> scratch;
    {
        CoverageMask mask(canvas.cr(), {{0, 0}, {100, 60}}, scratch);
        mask.addLine({{40, 5}, {60, 55}}, 2);
        mask.paint(canvas.cr());
    }
    // Across the line at its middle (50, 30): covered within a point of it, bare beyond.
    const double nx = 50.0 / std::hypot(20, 50), ny = -20.0 / std::hypot(20, 50);
    EXPECT_GT(canvas.at(50 + 0.5 * nx, 30 + 0.5 * ny), 200);
    EXPECT_EQ(canvas.at(50 + 2 * nx, 30 + 2 * ny), 0);
    EXPECT_EQ(canvas.at(50 - 2 * nx, 30 - 2 * ny), 0);
}

TEST(CoverageMaskTest, AnAreaFillsBetweenItsCurveAndItsBaseline) {
    Canvas canvas;
    std::vector<unsigned char> scratch;
    {
        CoverageMask mask(canvas.cr(), {{0, 0}, {100, 60}}, scratch);
        mask.addArea({{10, 20}, {30, 10.25}, {70, 10.25}, {90, 20}}, 50);
        mask.paint(canvas.cr());
    }
    EXPECT_EQ(canvas.at(50, 30), 255);
    EXPECT_EQ(canvas.at(50, 49.75), 255);
    EXPECT_EQ(canvas.at(50, 50.25), 0);         // below the baseline
    EXPECT_EQ(canvas.at(50, 9.75), 0);          // above the curve
    EXPECT_NEAR(canvas.at(50, 10.25), 128, 2);  // the curve halves this row
    EXPECT_EQ(canvas.at(9.75, 30), 0);          // left of the first vertex
    EXPECT_EQ(canvas.at(90.25, 30), 0);
    // An area above its baseline (values below 0) fills upwards.
    Canvas other;
    {
        CoverageMask mask(other.cr(), {{0, 0}, {100, 60}}, scratch);
        mask.addArea({{10, 40}, {90, 40}}, 20);
        mask.paint(other.cr());
    }
    EXPECT_EQ(other.at(50, 30), 255);
    EXPECT_EQ(other.at(50, 45), 0);
}

TEST(CoverageMaskTest, IsNotUsableWhenTheContextTurns) {
    Canvas canvas;
    std::vector<unsigned char> scratch;
    cairo_rotate(canvas.cr(), 0.3);
    CoverageMask mask(canvas.cr(), {{0, 0}, {100, 60}}, scratch);
    EXPECT_FALSE(mask.usable());
}

}  // namespace
