// The compass dial's markers: the twelve bearings and their letters, where
// each marker is drawn for a heading, the upright texts, and the one red tick.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/ManualMainQueue.h"
#include "platform/view/testing/Scene.h"
#include "state/LocalizedString.h"
#include "ui/CompassMarkerView.h"
#include "ui/Marker.h"
#include "ui/SnapshotPath.h"

namespace view = platform::view;
using view::testing::Scene;

namespace {

// The dial as the compass card draws it: every marker turned by the heading.
view::View dial(double heading) {
    using namespace platform::view;
    return ZStack(
        {Circle().fill(Color(0x1C1C1E)).frame(300, 300),
         ZStack({ForEach(Marker::markers(), [heading](const Marker& marker) {
             return View(CompassMarkerView{marker, heading}).rotationEffect(Angle::degrees(heading));
         })})});
}

std::string letter(const char* suffix) {
    return localizedString(std::string("weather_components_instruments_compass_") + suffix, "WeatherView");
}

// The screen angle (clockwise from the top) of a point around the centre.
double bearingOf(view::Point p, view::Point centre) {
    double a = std::atan2(p.x - centre.x, centre.y - p.y) * 180 / M_PI;
    return a < 0 ? a + 360 : a;
}

}  // namespace

TEST(CompassMarkerViewTest, TwelveMarkersEvery30DegreesWithTheCardinalLetters) {
    const auto markers = Marker::markers();
    ASSERT_EQ(markers.size(), 12u);
    for (std::size_t i = 0; i < markers.size(); ++i) EXPECT_EQ(markers[i].degrees, 30.0 * i);
    EXPECT_EQ(markers[0].label, letter("n"));
    EXPECT_EQ(markers[3].label, letter("e"));
    EXPECT_EQ(markers[6].label, letter("s"));
    EXPECT_EQ(markers[9].label, letter("w"));
    for (const std::size_t i : {1, 2, 4, 5, 7, 8, 10, 11}) EXPECT_EQ(markers[i].label, "");
    EXPECT_FALSE(letter("n").empty());

    // Equal over both fields; equal markers hash alike.
    EXPECT_EQ((Marker{30, "x"}), (Marker{30, "x"}));
    EXPECT_NE((Marker{30, "x"}), (Marker{30, "y"}));
    EXPECT_NE((Marker{30, "x"}), (Marker{60, "x"}));
    EXPECT_EQ(std::hash<Marker>{}(Marker{30, "x"}), std::hash<Marker>{}(Marker{30, "x"}));
    EXPECT_NE(identityOf(Marker{30, "x"}), identityOf(Marker{30, "y"}));
}

TEST(CompassMarkerViewTest, EachMarkerSitsAtHeadingPlusBearingWithUprightTexts) {
    for (const double heading : {0.0, -90.0, 37.0}) {
        platform::core::ManualMainQueue::installNew();
        Scene scene(dial(heading), {300, 300});
        scene.runUntilIdle();
        const view::Point centre{150, 150};
        const auto letters = scene.findAll("Text");
        const auto markers = Marker::markers();
        int checked = 0;
        for (const auto& marker : markers) {
            const std::string degrees = view::formatText("%.0f", {marker.degrees});
            const view::Node* number = scene.findText(degrees);
            ASSERT_TRUE(number) << degrees;
            const view::Rect r = scene.frameOf(number);
            double expected = std::fmod(heading + marker.degrees + 720, 360);
            double shown = bearingOf({r.midX(), r.midY()}, centre);
            double diff = std::fabs(shown - expected);
            EXPECT_LT(std::min(diff, 360 - diff), 0.5) << heading << " " << degrees;
            // Upright: a text turned back by the whole turn keeps its own width.
            EXPECT_NEAR(r.width(), number->frame().width(), 0.01) << degrees;
            EXPECT_NEAR(r.height(), number->frame().height(), 0.01) << degrees;
            ++checked;
        }
        EXPECT_EQ(checked, 12);
        // The letters lie inside the numbers' ring.
        const view::Rect north = scene.frameOf(scene.findText(letter("n")));
        const view::Rect zero = scene.frameOf(scene.findText("0"));
        const double rNorth = std::hypot(north.midX() - 150, north.midY() - 150);
        const double rZero = std::hypot(zero.midX() - 150, zero.midY() - 150);
        EXPECT_LT(rNorth, rZero - 20);
        if (heading == -90) {  // heading east: the east marker at the top
            const view::Rect east = scene.frameOf(scene.findText(letter("e")));
            EXPECT_NEAR(east.midX(), 150, 0.5);
            EXPECT_LT(east.midY(), 150);
        }
        if (heading == 0) {
            EXPECT_TRUE(scene.writePNG(snapshotPath("compass-markers.png")));
        }
        if (heading == 37) {
            EXPECT_TRUE(scene.writePNG(snapshotPath("compass-markers-37.png")));
        }
        (void)letters;
    }
}

TEST(CompassMarkerViewTest, OnlyNorthHasTheRedWideTick) {
    for (const auto& marker : Marker::markers()) {
        platform::core::ManualMainQueue::installNew();
        Scene scene(CompassMarkerView{marker, 0}, {60, 200});
        scene.runUntilIdle();
        const view::Node* tick = scene.findIdentifier("compass_marker_tick");
        ASSERT_TRUE(tick);
        const bool north = marker.degrees == 0;
        EXPECT_EQ(tick->frame().width(), north ? 5 : 3) << marker.degrees;
        EXPECT_EQ(tick->frame().height(), 13);
        const auto colour = tick->environment().foregroundColor();
        EXPECT_EQ(colour, north ? view::Color::red().resolve(view::ColorScheme::light)
                                : view::Color::white().resolve(view::ColorScheme::light))
            << marker.degrees;
        EXPECT_EQ(scene.findIdentifier("compass_marker_letter")->environment().foregroundColor(),
                  view::Color::blue().resolve(view::ColorScheme::light));
    }
}
