// The gauge tracks: a 5-point capsule across the width, in a faint level of
// the foreground, the same for both views.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "platform/core/ManualMainQueue.h"
#include "platform/host/HeadlessHost.h"
#include "platform/view/Pixels.h"
#include "platform/view/testing/Scene.h"
#include "ui/AirQualityBackgroundView.h"
#include "ui/GaugeBackgroundView.h"
#include "ui/SnapshotPath.h"

namespace view = platform::view;
using view::testing::Scene;

namespace {

view::View row(view::View track) {
    using namespace platform::view;
    return VStack({Spacer(), track.frame(200), Spacer()}).frame(220, 40).background(Color::white());
}

}  // namespace

TEST(GaugeBackgroundViewTest, ACapsule5HighAcrossTheWidthAndTheSamePixelsForBoth) {
    platform::core::ManualMainQueue::installNew();
    Scene gauge(row(GaugeBackgroundView{}), {220, 40});
    gauge.runUntilIdle();
    const view::Node* capsule = gauge.find("Capsule");
    ASSERT_TRUE(capsule);
    EXPECT_NEAR(capsule->frame().width(), 200, 0.01);
    EXPECT_NEAR(capsule->frame().height(), 5, 0.01);
    Pixels pixels(gauge.graph());
    const auto mid = pixels.at(110, 20);
    EXPECT_LT(mid.r, 250);  // a faint grey on white
    EXPECT_GT(mid.r, 180);
    EXPECT_EQ(pixels.at(110, 16).r, 255);  // 5 points high: nothing 4 above the middle
    EXPECT_TRUE(gauge.writePNG(snapshotPath("gauge-track.png")));

    platform::core::ManualMainQueue::installNew();
    Scene air(row(AirQualityBackgroundView{}), {220, 40});
    air.runUntilIdle();
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> a(
        platform::host::HeadlessHost::renderImage(gauge.graph(), 2), cairo_surface_destroy);
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> b(
        platform::host::HeadlessHost::renderImage(air.graph(), 2), cairo_surface_destroy);
    const int bytes = cairo_image_surface_get_stride(a.get()) * cairo_image_surface_get_height(a.get());
    EXPECT_EQ(
        std::memcmp(cairo_image_surface_get_data(a.get()), cairo_image_surface_get_data(b.get()), bytes), 0);

    // On a dark background the track is a faint light tone.
    platform::core::ManualMainQueue::installNew();
    Scene dark(view::View(GaugeBackgroundView{}).frame(200).padding(10).background(view::Color::black()),
               {220, 25});
    dark.setEnvironment([](view::EnvironmentValues& e) { e.colorScheme = view::ColorScheme::dark; });
    dark.runUntilIdle();
    const auto light = Pixels(dark.graph()).at(110, 12.5);
    EXPECT_GT(light.r, 20);
    EXPECT_LT(light.r, 120);
}
