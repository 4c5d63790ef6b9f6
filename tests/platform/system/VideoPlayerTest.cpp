#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/core/GLibMainQueue.h"
#include "platform/host/WindowHost.h"
#include "platform/system/VideoPlayer.h"
#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"
#include "support/MainLoopWaits.h"
#include "support/OwnDisplay.h"

namespace view = platform::view;
using platform::system::VideoPlayer;

namespace {
const std::string kClip = std::string(STRATOVANE_SOURCE_DIR) + "/resources/videos/intro.mp4";
}  // namespace

TEST(VideoPlayerTest, HeadlessItRecordsWhatItIsAsked) {
    platform::core::ManualMainQueue::installNew();
    auto player = std::make_shared<VideoPlayer>(kClip, false);
    int ends = 0;
    // The looping views restart the clip at its end.
    player->setOnEndOfItem([&] {
        ++ends;
        player->seekToZero();
        player->play();
    });
    view::testing::Scene scene(view::NativeView(player), {393, 852});
    scene.runUntilIdle();
    EXPECT_TRUE(scene.findText("Video: intro.mp4"));
    EXPECT_EQ(*player->frame(), (view::Rect{{0, 0}, {393, 852}}));

    player->play();
    EXPECT_TRUE(player->isPlaying());
    player->pause();
    EXPECT_FALSE(player->isPlaying());
    player->play();
    player->finishItem();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->actions(), (std::vector<std::string>{"play", "pause", "play", "seek 0", "play"}));
}

TEST(VideoPlayerTest, PlaysAShortClipUnderADisplay) {
    ASSERT_TRUE(testing_support::useOwnDisplay());
    setenv("GSK_RENDERER", "cairo", 0);
    ASSERT_TRUE(platform::host::WindowHost::displayAvailable());
    VideoPlayer player(kClip);
    ASSERT_TRUE(player.isLive());
    GtkWidget* window = gtk_window_new();
    gtk_window_set_default_size(GTK_WINDOW(window), 393, 600);
    gtk_window_set_child(GTK_WINDOW(window), player.widget());
    gtk_window_present(GTK_WINDOW(window));
    int ends = 0;
    player.setOnEndOfItem([&] { ++ends; });
    player.play();

    // The clip plays to its end, twice (the second time after going back to the start, as the
    // looping views do); each play takes the clip's length, however busy the machine.
    testing_support::spinUntil([&] { return ends >= 1; }, 120);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(player.isPrepared());
    EXPECT_FALSE(player.isPlaying());
    player.seekToZero();
    player.play();
    testing_support::spinUntil([&] { return ends >= 2; }, 120);
    EXPECT_EQ(ends, 2);
    gtk_window_destroy(GTK_WINDOW(window));
}

// A clip is a background: it covers the whole of a frame of another shape than its own (a
// tablet's), cropped, with no bars beside or above it.
TEST(VideoPlayerTest, AClipCoversAFrameOfAnotherShape) {
    ASSERT_TRUE(testing_support::useOwnDisplay());
    setenv("GSK_RENDERER", "cairo", 0);
    ASSERT_TRUE(platform::host::WindowHost::displayAvailable());
    VideoPlayer player(kClip);
    ASSERT_TRUE(player.isLive());
    const int width = 820, height = 1180;
    GtkWidget* window = gtk_window_new();
    gtk_window_set_default_size(GTK_WINDOW(window), width, height);
    gtk_window_set_child(GTK_WINDOW(window), player.widget());
    gtk_window_present(GTK_WINDOW(window));
    player.play();
    // The picture as drawn, once it has a frame of the clip at the window's size.
    GdkPaintable* drawn = gtk_widget_paintable_new(player.widget());
    GskRenderNode* node = nullptr;
    testing_support::spinUntil([&] {
        if (!player.isPrepared() || gtk_widget_get_width(player.widget()) < width) return false;
        GtkSnapshot* snapshot = gtk_snapshot_new();
        gdk_paintable_snapshot(drawn, snapshot, width, height);
        node = gtk_snapshot_free_to_node(snapshot);
        return node != nullptr;
    });
    ASSERT_NE(node, nullptr);

    // Every edge of the frame holds the clip's pixels.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    gsk_render_node_draw(node, cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    auto alphaAt = [&](int x, int y) {
        const unsigned char* row =
            cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        return row[x * 4 + 3];
    };
    for (auto [x, y] : {std::pair{1, height / 2}, std::pair{width - 2, height / 2}, std::pair{width / 2, 1},
                        std::pair{width / 2, height - 2}})
        EXPECT_EQ(alphaAt(x, y), 255) << "at " << x << ", " << y;
    cairo_surface_destroy(surface);
    gsk_render_node_unref(node);
    g_object_unref(drawn);
    player.pause();
    gtk_window_destroy(GTK_WINDOW(window));
}

namespace {

// The pixel a real window shows at a point, as 0xRRGGBB, through its own renderer.
std::uint32_t windowPixel(GtkWidget* window, int x, int y) {
    const int width = gtk_widget_get_width(window), height = gtk_widget_get_height(window);
    GdkPaintable* paintable = gtk_widget_paintable_new(window);
    GtkSnapshot* snapshot = gtk_snapshot_new();
    gdk_paintable_snapshot(paintable, snapshot, width, height);
    GskRenderNode* node = gtk_snapshot_free_to_node(snapshot);
    std::uint32_t pixel = 0;
    if (node) {
        graphene_rect_t bounds = GRAPHENE_RECT_INIT(0, 0, float(width), float(height));
        GdkTexture* texture =
            gsk_renderer_render_texture(gtk_native_get_renderer(GTK_NATIVE(window)), node, &bounds);
        std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height));
        gdk_texture_download(texture, reinterpret_cast<guchar*>(pixels.data()), std::size_t(width) * 4);
        pixel = pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] & 0xFFFFFF;
        g_object_unref(texture);
        gsk_render_node_unref(node);
    }
    g_object_unref(paintable);
    return pixel;
}

}  // namespace

// The onboarding's background: the clip fills the screen at its own shape, drawn at 2.1 times
// its size about the centre. Whether the clip or the window is ready first, the picture ends
// where the views draw it: the clip's shape, covering the window, scaled about the centre.
TEST(VideoPlayerTest, AClipThatFillsItsFrameKeepsItsShapeWhicheverIsReadyFirst) {
    ASSERT_TRUE(testing_support::useOwnDisplay());
    setenv("GSK_RENDERER", "cairo", 0);
    ASSERT_TRUE(platform::host::WindowHost::displayAvailable());
    platform::core::MainQueue::install(std::make_shared<platform::core::GLibMainQueue>());
    struct Case {
        const char* name;
        view::Size window;
        bool clipFirst;  // the clip shows its first picture before the window opens
    };
    for (const Case& c :
         {Case{"phone, window first", {393, 852}, false}, Case{"phone, clip first", {393, 852}, true},
          Case{"tablet, window first", {820, 1180}, false}, Case{"tablet, clip first", {820, 1180}, true}}) {
        SCOPED_TRACE(c.name);
        auto player = std::make_shared<VideoPlayer>(kClip);
        ASSERT_TRUE(player->isLive());
        if (c.clipFirst) {
            player->play();
            ASSERT_TRUE(testing_support::spinUntil([&] { return player->hasContent(); }));
        }
        view::View screen = view::Rectangle()
                                .fill(view::Color::clear())
                                .background(view::NativeView(player).scaledToFill().scaleEffect(2.1));
        platform::host::WindowHost host(screen, {.size = c.window});
        host.show();
        if (!c.clipFirst) player->play();
        ASSERT_TRUE(testing_support::spinUntil(
            [&] { return player->hasContent() && host.framesDrawn() > 0 && !host.frameRequested(); }));

        graphene_rect_t bounds;
        ASSERT_TRUE(gtk_widget_compute_bounds(player->widget(), host.window(), &bounds));
        // The clip is 360 by 640: it covers the window at that shape, then the scale. (A screen
        // shorter than the tablet's window makes the window shorter: it covers what there is.)
        const view::Size shown = host.graph().size();
        const double coverWidth = std::max(shown.width, shown.height * 360 / 640);
        const double width = coverWidth * 2.1, height = coverWidth * 640 / 360 * 2.1;
        EXPECT_NEAR(bounds.size.width, width, 2);
        EXPECT_NEAR(bounds.size.height, height, 2);
        EXPECT_NEAR(bounds.origin.x, (shown.width - width) / 2, 2);
        EXPECT_NEAR(bounds.origin.y, (shown.height - height) / 2, 2);
        player->pause();
    }
}

// Until a clip has its first picture (a broken file never has one), the view drawn behind it
// shows, not the window's own background through the hole the clip is drawn in.
TEST(VideoPlayerTest, AClipWithoutAPictureLeavesTheViewBehindItShowing) {
    ASSERT_TRUE(testing_support::useOwnDisplay());
    setenv("GSK_RENDERER", "cairo", 0);
    ASSERT_TRUE(platform::host::WindowHost::displayAvailable());
    platform::core::MainQueue::install(std::make_shared<platform::core::GLibMainQueue>());
    char folder[] = "/tmp/stratovane-clip-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string broken = std::string(folder) + "/broken.mp4";
    ASSERT_TRUE(g_file_set_contents(broken.c_str(), "not a clip", -1, nullptr));

    auto player = std::make_shared<VideoPlayer>(broken);
    ASSERT_TRUE(player->isLive());
    platform::host::WindowHost host(
        view::ZStack({view::Rectangle().fill(view::Color(0xC0392B)), view::NativeView(player)}));
    host.show();
    player->play();
    ASSERT_TRUE(testing_support::spinUntil([&] { return host.framesDrawn() > 0 && !host.frameRequested(); }));
    EXPECT_FALSE(player->hasContent());
    EXPECT_EQ(windowPixel(host.window(), 196, 426), 0xC0392Bu);
    player->pause();
    g_remove(broken.c_str());
    g_rmdir(folder);
}
