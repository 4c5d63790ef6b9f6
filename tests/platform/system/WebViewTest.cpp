#include "platform/system/WebView.h"

#include <glib.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/GLibMainQueue.h"
#include "platform/host/WindowHost.h"
#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"
#include "support/LoopbackHttpServer.h"

namespace view = platform::view;
using platform::system::WebView;

namespace {

// Runs the GLib main loop until `done` holds, within a safety limit.
template <typename Done>
void spinUntil(Done done, int seconds) {
    bool timedOut = false;
    guint limit = g_timeout_add_seconds(
        guint(seconds),
        [](gpointer flag) {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        },
        &timedOut);
    while (!done() && !timedOut) g_main_context_iteration(nullptr, TRUE);
    if (!timedOut) g_source_remove(limit);
}

}  // namespace

TEST(WebViewTest, HeadlessItRecordsTheLoadsAndDrawsAPlaceholder) {
    platform::core::ManualMainQueue::installNew();
    auto web = std::make_shared<WebView>(false);
    std::vector<std::string> events;
    web->setCallbacks({.started = [&](const std::string& url) { events.push_back("started " + url); },
                       .finished = [&](const std::string& url) { events.push_back("finished " + url); }});
    view::testing::Scene scene(view::VStack({view::NativeView(web).frame(300, 200), view::Spacer()}), {300, 400});
    web->load("https://example.org/roadmap");
    EXPECT_TRUE(events.empty());  // reported from the main queue
    scene.runUntilIdle();
    EXPECT_EQ(events, (std::vector<std::string>{"started https://example.org/roadmap",
                                                "finished https://example.org/roadmap"}));
    EXPECT_FALSE(web->isLive());
    EXPECT_EQ(web->requestedURLs(), std::vector<std::string>{"https://example.org/roadmap"});
    ASSERT_TRUE(web->frame());
    EXPECT_EQ(*web->frame(), (view::Rect{{0, 0}, {300, 200}}));
    // The placeholder's label follows the last load once the view renders again.
    scene.setSize({300, 401});
    EXPECT_TRUE(scene.findTextContaining("Web page"));
}

TEST(WebViewTest, LoadsALoopbackPageUnderADisplay) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    setenv("GSK_RENDERER", "cairo", 0);
    ASSERT_TRUE(platform::host::WindowHost::displayAvailable());
    testing_support::LoopbackHttpServer http;
    http.server().Get("/page", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html><body><h1>Roadmap</h1></body></html>", "text/html");
    });
    http.start();

    WebView web;
    ASSERT_TRUE(web.isLive());
    std::vector<std::string> events;
    bool finished = false;
    web.setCallbacks({.started = [&](const std::string&) { events.push_back("started"); },
                      .finished = [&](const std::string& url) {
                          events.push_back("finished " + url);
                          finished = true;
                      },
                      .failed = [&](const std::string&, const std::string& error) {
                          events.push_back("failed " + error);
                          finished = true;
                      }});
    GtkWidget* window = gtk_window_new();
    gtk_window_set_default_size(GTK_WINDOW(window), 393, 600);
    gtk_window_set_child(GTK_WINDOW(window), web.widget());
    gtk_window_present(GTK_WINDOW(window));
    web.load(http.url("/page"));
    spinUntil([&] { return finished; }, 60);

    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "started");
    EXPECT_EQ(events.back(), "finished " + http.url("/page"));
    EXPECT_FALSE(http.requests().empty());
    gtk_window_destroy(GTK_WINDOW(window));
}

TEST(WebViewTest, FloatsOverTheWindowAtItsNodesFrame) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    setenv("GSK_RENDERER", "cairo", 0);
    ASSERT_TRUE(platform::host::WindowHost::displayAvailable());
    platform::core::MainQueue::install(std::make_shared<platform::core::GLibMainQueue>());
    auto web = std::make_shared<WebView>();
    {
        platform::host::WindowHost host(
            view::VStack({view::NativeView(web).frame(300, 200).padding(10), view::Spacer()}));
        host.show();
        spinUntil([&] { return host.framesDrawn() > 0; }, 20);
        ASSERT_TRUE(gtk_widget_get_parent(web->widget()));
        EXPECT_EQ(gtk_widget_get_margin_start(web->widget()), int(host.graph().size().width - 300) / 2);
        EXPECT_EQ(gtk_widget_get_margin_top(web->widget()), 10);
        int w = 0, h = 0;
        gtk_widget_get_size_request(web->widget(), &w, &h);
        EXPECT_EQ(w, 300);
        EXPECT_EQ(h, 200);
    }
    // The window's tree let the widget go with it.
    EXPECT_FALSE(gtk_widget_get_parent(web->widget()));
}
