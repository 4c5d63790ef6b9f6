#include <glib.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>

#include "platform/host/WindowHost.h"
#include "platform/system/VideoPlayer.h"
#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"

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
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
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

    // A safety limit only: the loop ends when the clip has played to its end, twice (the
    // second time after going back to the start, as the looping views do).
    bool timedOut = false;
    guint limit = g_timeout_add_seconds(
        30,
        [](gpointer flag) {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        },
        &timedOut);
    while (ends < 1 && !timedOut) g_main_context_iteration(nullptr, TRUE);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(player.isPrepared());
    EXPECT_FALSE(player.isPlaying());
    player.seekToZero();
    player.play();
    while (ends < 2 && !timedOut) g_main_context_iteration(nullptr, TRUE);
    if (!timedOut) g_source_remove(limit);
    EXPECT_EQ(ends, 2);
    gtk_window_destroy(GTK_WINDOW(window));
}

// A clip is a background: it covers the whole of a frame of another shape than its own (a
// tablet's), cropped, with no bars beside or above it.
TEST(VideoPlayerTest, AClipCoversAFrameOfAnotherShape) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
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
    bool timedOut = false;
    guint limit = g_timeout_add_seconds(
        30,
        [](gpointer flag) {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        },
        &timedOut);
    // The picture as drawn, once it has a frame of the clip at the window's size.
    GdkPaintable* drawn = gtk_widget_paintable_new(player.widget());
    GskRenderNode* node = nullptr;
    while (!node && !timedOut) {
        g_main_context_iteration(nullptr, TRUE);
        if (!player.isPrepared() || gtk_widget_get_width(player.widget()) < width) continue;
        GtkSnapshot* snapshot = gtk_snapshot_new();
        gdk_paintable_snapshot(drawn, snapshot, width, height);
        node = gtk_snapshot_free_to_node(snapshot);
    }
    if (!timedOut) g_source_remove(limit);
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
