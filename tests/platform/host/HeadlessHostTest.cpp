#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/ManualMainQueue.h"
#include "platform/host/HeadlessHost.h"
#include "platform/view/Views.h"

using namespace platform::view;
using platform::host::HeadlessHost;

namespace {

// A dashboard-like card: header with a symbol, a dial with a turned needle, a gradient bar,
// a value, all on a dark rounded card.
View sampleCard() {
    return VStack(
               {HStack({Image::systemName("sun.max.fill").foregroundColor(Color::yellow()),
                        Text("components_thermometer")
                            .font(Font::footnote())
                            .bold()
                            .foregroundColor(Color::white())
                            .lineLimit(1)
                            .minimumScaleFactor(0.5),
                        Spacer(), Circle().fill(Color::green()).frame(15, 15)})
                    .padding(),
                Spacer(),
                ZStack({Circle().stroke(Color::white().opacity(0.3), 8),
                        Circle().trim(0, 0.7).stroke(AngularGradient{Gradient{Color::blue(), Color::red()}},
                                                     StrokeStyle{8, LineCap::round}),
                        Capsule()
                            .fill(Color::red())
                            .frame(4, 44)
                            .offset(0, -22)
                            .rotationEffect(Angle::degrees(60))})
                    .frame(100, 100),
                Spacer(),
                Capsule()
                    .fill(LinearGradient{Gradient{Color::cyan(), Color::teal(), Color::yellow(),
                                                  Color::orange(), Color::red()},
                                         UnitPoint::leading(), UnitPoint::trailing()})
                    .frame({}, 5)
                    .padding(Edge::horizontal),
                Text(std::string("21°C"))
                    .font(Font::title3())
                    .bold()
                    .foregroundColor(Color::white())
                    .padding()})
        .background(RoundedRectangle(12, RoundedCornerStyle::continuous).fill(Color(0x3B4B53)))
        .padding(8);
}

TEST(HeadlessHostTest, WritesPNGsAtScaleOneTwoAndThree) {
    platform::core::ManualMainQueue::installNew();
    const auto folder = std::filesystem::path(STRATOVANE_BINARY_DIR) / "view-snapshots";
    std::filesystem::create_directories(folder);
    for (double scale : {1.0, 2.0, 3.0}) {
        HeadlessHost host(sampleCard(), {180, 260}, scale);
        const auto file = folder / ("sample-card@" + std::to_string(int(scale)) + "x.png");
        ASSERT_TRUE(host.writePNG(file));
        cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
        EXPECT_EQ(cairo_image_surface_get_width(png), int(180 * scale));
        EXPECT_EQ(cairo_image_surface_get_height(png), int(260 * scale));
        // The card's colour at its middle left, inside the rounded background.
        cairo_surface_flush(png);
        const auto* data = cairo_image_surface_get_data(png);
        const int stride = cairo_image_surface_get_stride(png);
        const auto pixel =
            *reinterpret_cast<const std::uint32_t*>(data + int(130 * scale) * stride + int(14 * scale) * 4);
        EXPECT_EQ(pixel & 0xFFFFFF, 0x3B4B53u) << "scale " << scale;
        cairo_surface_destroy(png);
    }
}

TEST(HeadlessHostTest, AnUnwritablePathIsReported) {
    platform::core::ManualMainQueue::installNew();
    HeadlessHost host(Text("x"), {50, 50}, 1);
    EXPECT_FALSE(host.writePNG("/nonexistent-folder/shot.png"));
}

}  // namespace
