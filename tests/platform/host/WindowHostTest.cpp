#include <glib.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/core/GLibMainQueue.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/WindowHost.h"
#include "platform/view/Pixels.h"
#include "platform/view/RetainedDrawing.h"
#include "platform/view/SurfacePool.h"
#include "platform/view/Views.h"
#include "support/MainLoopWaits.h"
#include "support/OwnDisplay.h"
#include "support/WindowDamage.h"
#include "support/WindowDriver.h"

// After the rest: Xlib's macros (None, Bool) clash with names in the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/x11/gdkx.h>

using namespace platform::view;
using platform::host::WindowHost;
using platform::observe::ObservableObject;
using platform::observe::Published;

namespace {

// The first circle in `node`'s tree, itself included.
const Node* circleIn(const Node& node) {
    if (node.element().typeName() == "Circle") return &node;
    for (const auto& child : node.children())
        if (const Node* found = circleIn(*child)) return found;
    return nullptr;
}

// Opens a real window (under Xvfb in CI) and waits for its first frame.
TEST(WindowHostTest, OpensAPhoneSizedWindowAndDrawsTheFirstFrame) {
    ASSERT_TRUE(testing_support::useOwnDisplay());
    setenv("GSK_RENDERER", "cairo", 0);
    setenv("GDK_DEBUG", "gl-disable", 0);
    ASSERT_TRUE(WindowHost::displayAvailable());
    platform::core::MainQueue::install(std::make_shared<platform::core::GLibMainQueue>());

    int appeared = 0;
    WindowHost host(
        VStack({Text("Hello"), Circle().fill(Color::blue()).frame(40, 40)}).onAppear([&] { ++appeared; }));
    host.show();
    // The loop ends as soon as the first frame is drawn.
    testing_support::spinUntil([&] { return host.framesDrawn() > 0; });

    EXPECT_GE(host.framesDrawn(), 1);
    EXPECT_EQ(appeared, 1);
    EXPECT_EQ(host.graph().size(), (Size{393, 852}));
    EXPECT_TRUE(host.isOpen());
    host.close();
    EXPECT_FALSE(host.isOpen());
}

// The icon the window manager reads from the window (_NET_WM_ICON: width, height, then that
// many ARGB pixels, each in the low 32 bits of a long); empty when there is none.
std::vector<unsigned long> windowManagerIcon(GtkWidget* window) {
    ::Display* display = gdk_x11_display_get_xdisplay(gtk_widget_get_display(window));
    const ::Window xid = gdk_x11_surface_get_xid(gtk_native_get_surface(GTK_NATIVE(window)));
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> icon;
    if (XGetWindowProperty(display, xid, XInternAtom(display, "_NET_WM_ICON", False), 0, 1 << 20, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data && format == 32) {
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        icon.assign(longs, longs + count);
    }
    if (data) XFree(data);
    return icon;
}

// The window manager shows the app's own picture as the window's icon, from the first frame on,
// and the picture given later in its place.
TEST(WindowHostTest, TheWindowManagerGetsTheAppIconAndTheOneGivenLater) {
    ASSERT_TRUE(testing_support::useOwnDisplay());
    setenv("GSK_RENDERER", "cairo", 0);
    setenv("GDK_DEBUG", "gl-disable", 0);
    ASSERT_TRUE(WindowHost::displayAvailable());
    ASSERT_TRUE(GDK_IS_X11_DISPLAY(gdk_display_get_default())) << "not on X11";
    platform::core::MainQueue::install(std::make_shared<platform::core::GLibMainQueue>());

    WindowHost host(Text("Hello"));
    host.setIcon("AppIcon");
    host.show();
    ASSERT_TRUE(testing_support::spinUntil([&] { return host.framesDrawn() > 0; }));
    const int side = int(WindowHost::kIconPoints * host.scaleFactor());
    const auto first = windowManagerIcon(host.window());
    ASSERT_EQ(first.size(), 2 + std::size_t(side) * side);
    EXPECT_EQ(first[0], unsigned(side));
    EXPECT_EQ(first[1], unsigned(side));
    // The middle of the icon is drawn, opaque.
    EXPECT_EQ((first[2 + (side / 2) * side + side / 2] >> 24) & 0xff, 0xffu);

    host.setIcon("Premium");
    const auto second = windowManagerIcon(host.window());
    ASSERT_EQ(second.size(), first.size());
    EXPECT_NE(second, first);
    host.close();
}

class Lamp : public ObservableObject {
  public:
    Published<bool> on{this, false};
};

struct LampView {
    std::shared_ptr<Lamp> lamp;
    View body(Context& context) const {
        auto& l = context.observe(lamp);
        return VStack(
            {Text("Hello"), Circle().fill(*l.on ? Color::red() : Color::blue()).frame(40, 40), Spacer()});
    }
};

// The window draws each frame from the pixels it kept: after a change only the changed view
// is drawn anew, and the window shows what a full drawing of the tree shows.
TEST(WindowHostTest, AFrameDrawsAnewOnlyWhatChangedAndShowsTheWholeTree) {
    ASSERT_TRUE(testing_support::useOwnDisplay());
    setenv("GSK_RENDERER", "cairo", 0);
    setenv("GDK_DEBUG", "gl-disable", 0);
    ASSERT_TRUE(WindowHost::displayAvailable());
    platform::core::MainQueue::install(std::make_shared<platform::core::GLibMainQueue>());

    auto lamp = std::make_shared<Lamp>();
    WindowHost host(LampView{lamp});
    host.show();
    ASSERT_TRUE(
        testing_support::spinUntil([&] { return host.framesDrawn() > 0 && !host.graph().needsUpdate(); }));
    const int before = host.framesDrawn();

    lamp->on = true;
    ASSERT_TRUE(testing_support::spinUntil(
        [&] { return host.framesDrawn() > before && !host.graph().needsUpdate(); }));
    double drawnAnew = 0;
    for (const auto& r : host.areaDrawnAnew()) drawnAnew += r.width() * r.height();
    EXPECT_GT(drawnAnew, 0);
    EXPECT_LT(drawnAnew, 393 * 852 / 10) << "the circle's area, not the window";

    // The window's pixels against the tree drawn in full.
    const double scale = host.scaleFactor();
    ASSERT_TRUE(host.graph().retainedDrawing().framePixels());
    const Pixels window = testing_support::WindowDriver(host).windowPixels(), full(host.graph(), scale);
    const auto d = difference(window, full, 1);
    EXPECT_LE(d.largest, 3);
    EXPECT_LT(d.shareBeyond, 0.001);
    const Node* circle = circleIn(*host.graph().root());
    ASSERT_TRUE(circle);
    const auto red = Color::red().resolve(ColorScheme::light);
    EXPECT_TRUE(near(window.at(circle->frame().midX(), circle->frame().midY()), int(red.red * 255),
                     int(red.green * 255), int(red.blue * 255)));
    host.close();
}

// What a frame drew anew is all the display is sent: the window's other pixels stay as the
// display has them.
TEST(WindowHostTest, AFrameSendsTheDisplayOnlyWhatItDrewAnew) {
    ASSERT_TRUE(testing_support::WindowDriver::displayReady());
    platform::core::MainQueue::install(std::make_shared<platform::core::GLibMainQueue>());

    auto lamp = std::make_shared<Lamp>();
    WindowHost host(LampView{lamp});
    host.show();
    ASSERT_TRUE(
        testing_support::spinUntil([&] { return host.framesDrawn() > 0 && !host.graph().needsUpdate(); }));
    testing_support::WindowDamage damage(testing_support::WindowDriver::drawingAreaIn(host.window()));
    ASSERT_TRUE(damage.ready()) << "the X server has no Damage extension";
    const Node* circle = circleIn(*host.graph().root());
    ASSERT_TRUE(circle);
    // Its frame, rounded out to whole points with its edge's antialiasing.
    const Rect lampArea = circle->visualFrame().insetBy(-3, -3);

    // Each change of the lamp, on and off again, sends the lamp's pixels alone.
    for (bool on : {true, false, true}) {
        damage.take();
        const int before = host.framesDrawn();
        lamp->on = on;
        ASSERT_TRUE(testing_support::spinUntil(
            [&] { return host.framesDrawn() > before && !host.graph().needsUpdate(); }));
        std::vector<Rect> sent;
        ASSERT_TRUE(testing_support::spinUntil([&] {
            for (const Rect& r : damage.take()) sent.push_back(r);
            return !sent.empty();
        })) << "the display was sent nothing";
        for (const Rect& r : sent)
            EXPECT_TRUE(r.minX() >= lampArea.minX() && r.minY() >= lampArea.minY() &&
                        r.maxX() <= lampArea.maxX() && r.maxY() <= lampArea.maxY())
                << "sent " << r.minX() << "," << r.minY() << " " << r.width() << "x" << r.height()
                << " with the lamp " << (on ? "on" : "off");
    }
    // And the display shows what the window keeps: the lamp's pixels of the last frame over the
    // window's of the first.
    cairo_surface_t* shown = damage.shown();
    ASSERT_TRUE(shown) << "the window's pixels cannot be read";
    const auto d =
        difference(Pixels(shown, host.scaleFactor()), testing_support::WindowDriver(host).windowPixels(), 0);
    EXPECT_EQ(d.largest, 0);
    host.close();
}

// A lamp far below the fold of a scroll view.
struct LampBelow {
    std::shared_ptr<Lamp> lamp;
    View body(Context& context) const {
        auto& l = context.observe(lamp);
        return ScrollView(VStack({Rectangle().fill(Color::gray()).frame(100, 2000),
                                  Circle().fill(*l.on ? Color::red() : Color::blue()).frame(40, 40)}));
    }
};

// A change that draws no pixel of the window (out of sight, or the same pixels again) updates
// the tree and draws no frame.
TEST(WindowHostTest, AChangeOutOfSightDrawsNoFrame) {
    ASSERT_TRUE(testing_support::useOwnDisplay());
    setenv("GSK_RENDERER", "cairo", 0);
    setenv("GDK_DEBUG", "gl-disable", 0);
    ASSERT_TRUE(WindowHost::displayAvailable());
    platform::core::MainQueue::install(std::make_shared<platform::core::GLibMainQueue>());

    auto lamp = std::make_shared<Lamp>();
    WindowHost host(LampBelow{lamp});
    host.show();
    ASSERT_TRUE(testing_support::spinUntil(
        [&] { return host.framesDrawn() > 0 && !host.graph().needsUpdate() && !host.frameRequested(); }));
    const int drawn = host.framesDrawn(), requested = host.framesRequested();

    lamp->on = true;
    ASSERT_TRUE(testing_support::spinUntil([&] {
        return host.framesRequested() > requested && !host.frameRequested() && !host.graph().needsUpdate();
    }));
    for (int i = 0; i < 100 && g_main_context_pending(nullptr); ++i) g_main_context_iteration(nullptr, FALSE);
    EXPECT_EQ(host.framesDrawn(), drawn);
}

// The pixels the window kept for sizes it left go back to the system once no frame takes them for
// their idle time, while a lamp goes on blinking once a second as the clock card's hands do. The
// test's queue is the pool's clock: its seconds pass only as the test moves it.
TEST(WindowHostTest, SparePixelsOfSizesLeftGoWhileALampBlinksEverySecond) {
    ASSERT_TRUE(testing_support::WindowDriver::displayReady());
    auto queue = platform::core::ManualMainQueue::installNew();
    auto lamp = std::make_shared<Lamp>();
    WindowHost host(LampView{lamp});
    host.show();
    auto drawnAt = [&](Size size, int after) {
        return testing_support::spinUntil([&] {
            queue->runUntilIdle();
            return host.graph().size() == size && host.framesDrawn() > after && !host.graph().needsUpdate();
        });
    };
    ASSERT_TRUE(drawnAt({393, 852}, 0));
    for (const Size size : {Size{430, 900}, Size{360, 780}, Size{393, 852}}) {
        const int before = host.framesDrawn();
        gtk_window_set_default_size(GTK_WINDOW(host.window()), int(size.width), int(size.height));
        ASSERT_TRUE(drawnAt(size, before)) << "the window took no size " << size.width << "x" << size.height;
    }
    const auto& pool = SurfacePool::shared();
    const std::size_t window = std::size_t(393 * 852 * 4 * host.scaleFactor() * host.scaleFactor());
    ASSERT_GT(pool.spareBytes(), window) << "the sizes left no spare pixels behind";

    for (int second = 1; second <= 20; ++second) {
        queue->advance(1);
        const int before = host.framesDrawn();
        lamp->on = second % 2 == 1;
        ASSERT_TRUE(drawnAt({393, 852}, before)) << "no frame at second " << second;
    }
    // What stays is what the lamp's frames take again: a few of its layers' pixels.
    EXPECT_LT(pool.spareBytes(), window / 10);
    host.close();
}

}  // namespace
