#include <glib.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/GLibMainQueue.h"
#include "platform/host/WindowHost.h"
#include "platform/view/Views.h"

using namespace platform::view;
using platform::host::WindowHost;

namespace {

// Opens a real window (under Xvfb in CI) and waits for its first frame.
TEST(WindowHostTest, OpensAPhoneSizedWindowAndDrawsTheFirstFrame) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    setenv("GSK_RENDERER", "cairo", 0);
    setenv("GDK_DEBUG", "gl-disable", 0);
    ASSERT_TRUE(WindowHost::displayAvailable());
    platform::core::MainQueue::install(std::make_shared<platform::core::GLibMainQueue>());

    int appeared = 0;
    WindowHost host(
        VStack({Text("Hello"), Circle().fill(Color::blue()).frame(40, 40)}).onAppear([&] { ++appeared; }));
    host.show();
    // A safety limit only: the loop ends as soon as the first frame is drawn.
    bool timedOut = false;
    guint limit = g_timeout_add_seconds(
        20,
        [](gpointer flag) {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        },
        &timedOut);
    while (host.framesDrawn() == 0 && !timedOut) g_main_context_iteration(nullptr, TRUE);
    if (!timedOut) g_source_remove(limit);

    EXPECT_GE(host.framesDrawn(), 1);
    EXPECT_EQ(appeared, 1);
    EXPECT_EQ(host.graph().size(), (Size{393, 852}));
    EXPECT_TRUE(host.isOpen());
    host.close();
    EXPECT_FALSE(host.isOpen());
}

}  // namespace
