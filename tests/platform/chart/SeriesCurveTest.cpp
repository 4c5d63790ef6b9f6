// The curve of line and area series: through every vertex, forward in x.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/chart/SeriesCurve.h"

namespace {

using namespace platform::chart;
using platform::view::Path;
using platform::view::Point;

double bezier(double a, double b, double c, double d, double t) {
    const double u = 1 - t;
    return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
}

TEST(SeriesCurveTest, CatmullRomPassesThroughEveryVertexAndNeverTurnsBack) {
    // Sharp jumps between close points: curves with other parametrisations loop or swing
    // back in x here.
    const std::vector<Point> vertices = {{0, 0},    {10, 0},   {11, 200}, {12, 200},
                                         {30, -50}, {31, 120}, {60, 120}};
    Path path;
    addSeriesCurve(path, vertices, InterpolationMethod::catmullRom);
    const auto& commands = path.commands();
    ASSERT_EQ(commands.size(), vertices.size());
    EXPECT_EQ(commands[0].p1, vertices[0]);
    Point from = vertices[0];
    for (std::size_t i = 1; i < commands.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& c = commands[i];
        ASSERT_EQ(c.kind, Path::Command::Kind::curve);
        EXPECT_EQ(c.p3, vertices[i]);
        double previous = from.x;
        for (int k = 1; k <= 50; ++k) {
            const double x = bezier(from.x, c.p1.x, c.p2.x, c.p3.x, k / 50.0);
            EXPECT_GT(x, previous);
            previous = x;
        }
        from = c.p3;
    }
}

TEST(SeriesCurveTest, KeepsStraightRunsStraight) {
    const std::vector<Point> vertices = {{0, 10}, {10, 20}, {20, 30}, {30, 40}};
    Path path;
    addSeriesCurve(path, vertices, InterpolationMethod::catmullRom);
    for (std::size_t i = 1; i < path.commands().size(); ++i) {
        const auto& c = path.commands()[i];
        EXPECT_NEAR(c.p1.y - 10, c.p1.x, 1e-9);
        EXPECT_NEAR(c.p2.y - 10, c.p2.x, 1e-9);
    }
}

TEST(SeriesCurveTest, LinearJoinsVerticesWithLinesAndAreasCloseOnTheirBaseline) {
    const std::vector<Point> vertices = {{0, 10}, {10, 40}, {20, 5}};
    Path line;
    addSeriesCurve(line, vertices, InterpolationMethod::linear);
    ASSERT_EQ(line.commands().size(), 3u);
    EXPECT_EQ(line.commands()[2].kind, Path::Command::Kind::line);

    const Path area = areaPath(vertices, 100, InterpolationMethod::catmullRom);
    const auto& c = area.commands();
    ASSERT_EQ(c.size(), 6u);
    EXPECT_EQ(c[3].p1, (Point{20, 100}));
    EXPECT_EQ(c[4].p1, (Point{0, 100}));
    EXPECT_EQ(c[5].kind, Path::Command::Kind::close);
}

}  // namespace
