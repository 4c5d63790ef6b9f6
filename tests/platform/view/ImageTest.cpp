#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Pixels.h"
#include "platform/core/Console.h"
#include "platform/view/Image.h"
#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"

using namespace platform::view;
using platform::view::testing::Scene;

namespace {

// A resource folder of its own, with one SVG and one PNG asset.
class ImageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::core::ManualMainQueue::installNew();
        folder_ = std::filesystem::temp_directory_path() / ("view-images-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_ / "assets");
        std::ofstream(folder_ / "assets" / "test_red_square.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">)"
            << R"(<rect width="40" height="20" fill="#ff0000"/></svg>)";
        cairo_surface_t* png = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
        cairo_t* cr = cairo_create(png);
        cairo_set_source_rgb(cr, 0, 0, 1);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_write_to_png(png, (folder_ / "assets" / "test_blue_dot.png").c_str());
        cairo_surface_destroy(png);
        if (const char* previous = std::getenv("STRATOVANE_RESOURCES")) previous_ = previous;
        setenv("STRATOVANE_RESOURCES", folder_.c_str(), 1);
    }
    void TearDown() override {
        if (previous_.empty())
            unsetenv("STRATOVANE_RESOURCES");
        else
            setenv("STRATOVANE_RESOURCES", previous_.c_str(), 1);
        std::filesystem::remove_all(folder_);
    }
    std::filesystem::path folder_;
    std::string previous_;
};

TEST_F(ImageTest, AssetsKeepTheirSizeUnlessResizable) {
    Scene scene(
        VStack(alignment::center, 0,
               {Image("test_red_square"), Image("test_red_square").resizable().frame(100, 100),
                Image("test_red_square").resizable().scaledToFit().frame(100, 100), Image("test_blue_dot")}),
        {200, 400});
    scene.runUntilIdle();
    auto images = scene.findAll("Image");
    ASSERT_EQ(images.size(), 4u);
    EXPECT_EQ(images[0]->frame().size, (Size{40, 20}));
    EXPECT_EQ(images[1]->frame().size, (Size{100, 100}));
    EXPECT_EQ(images[2]->frame().size, (Size{100, 50}));
    EXPECT_EQ(images[3]->frame().size, (Size{8, 8}));
    Pixels pixels(scene.graph());
    const Rect stretched = images[1]->frame();
    EXPECT_TRUE(near(pixels.at(stretched.minX() + 2, stretched.maxY() - 2), 255, 0, 0));
    const Rect dot = images[3]->frame();
    EXPECT_TRUE(near(pixels.at(dot.midX(), dot.midY()), 0, 0, 255));
}

TEST_F(ImageTest, TemplateRenderingAndColorInvert) {
    Scene scene(VStack(alignment::center, 0,
                       {Image("test_red_square")
                            .renderingMode(TemplateRenderingMode::template_)
                            .foregroundColor(Color(0x00FF00)),
                        Image("test_red_square").colorInvert()}),
                {200, 100});
    scene.runUntilIdle();
    auto images = scene.findAll("Image");
    Pixels pixels(scene.graph());
    EXPECT_TRUE(near(pixels.at(images[0]->frame().midX(), images[0]->frame().midY()), 0, 255, 0));
    EXPECT_TRUE(near(pixels.at(images[1]->frame().midX(), images[1]->frame().midY()), 0, 255, 255))
        << "red inverted is cyan";
}

TEST_F(ImageTest, AMissingAssetLogsOnceAndDrawsNothing) {
    platform::core::Console::Capture capture;
    Scene scene(VStack({Image("no_such_asset_here"), Image("no_such_asset_here").resizable().frame(30, 30)}),
                {100, 100});
    scene.runUntilIdle();
    Pixels pixels(scene.graph());
    EXPECT_EQ(scene.findAll("Image")[0]->frame().size, (Size{0, 0}));
    EXPECT_TRUE(near(pixels.at(50, 50), 255, 255, 255));
    int lines = 0;
    for (const auto& line : capture.lines()) lines += line.find("no_such_asset_here") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// A picture takes its size from its root element and its document is read when it is first
// drawn: one that is laid out below the visible area is never read.
TEST_F(ImageTest, APictureIsReadWhenFirstDrawn) {
    std::ofstream(folder_ / "assets" / "test_read_when_drawn.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20"><rect)";
    platform::core::Console::Capture capture;
    auto readLines = [&] {
        int lines = 0;
        for (const auto& line : capture.lines())
            lines += line.find("test_read_when_drawn") != std::string::npos;
        return lines;
    };
    {
        Scene below(VStack(alignment::leading, 0,
                           {Rectangle().fill(Color::white()).frame(100, 300), Image("test_read_when_drawn")}),
                    {100, 100});
        below.runUntilIdle();
        Pixels pixels(below.graph());
        EXPECT_EQ(below.findAll("Image")[0]->frame().size, (Size{40, 20}));
        EXPECT_EQ(readLines(), 0);
    }
    Scene shown(Image("test_read_when_drawn"), {100, 100});
    shown.runUntilIdle();
    Pixels pixels(shown.graph());
    EXPECT_EQ(readLines(), 1);  // the broken document, found when drawn
    Pixels again(shown.graph());
    EXPECT_EQ(readLines(), 1);
}

TEST(ImageSymbolTest, SymbolsAreTintedAndSizedByTheFont) {
    platform::core::ManualMainQueue::installNew();
    Scene scene(HStack({Image::systemName("sun.max.fill").foregroundColor(Color(0xFF9500)),
                        Image::systemName("gearshape.fill").font(Font::largeTitle())}),
                {200, 100});
    scene.runUntilIdle();
    auto symbols = scene.findAll("Image");
    EXPECT_EQ(symbols[0]->frame().size, (Size{20, 20})) << "body: 17 points";
    EXPECT_EQ(symbols[1]->frame().size, (Size{41, 41})) << "large title: 34 points";
    Pixels pixels(scene.graph());
    const Rect sun = symbols[0]->frame();
    EXPECT_TRUE(near(pixels.at(sun.midX(), sun.midY()), 0xFF, 0x95, 0x00, 12));
}

}  // namespace
