#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/view/PointerInput.h"
#include "platform/view/ViewGraph.h"

typedef struct _GtkWidget GtkWidget;

namespace platform::host {

// A phone-sized GTK 4 window that shows a view tree: frames follow the window's frame clock,
// drawing is at the window's scale factor, the pointer acts as a finger, the wheel, the
// touchpad's two-finger scrolling (with its deceleration) and its pinch go to the views that
// take them (scroll views, the map; else the wheel to the scroll handler), and the window takes
// keyboard focus. The GLib main loop (the main queue of the program)
// drives it.
class WindowHost {
  public:
    struct Options {
        std::string title = "Stratovane";
        view::Size size = {393, 852};
    };

    // Whether a window can be opened (a display is there and GTK starts).
    static bool displayAvailable();

    explicit WindowHost(view::View root, Options options);
    explicit WindowHost(view::View root) : WindowHost(std::move(root), Options{}) {}
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    void show();
    void close();
    bool isOpen() const { return open_; }
    // Runs the main loop until the window is closed.
    void run();

    view::ViewGraph& graph() { return *graph_; }
    int framesDrawn() const { return framesDrawn_; }
    // How many frames the tree has asked the frame clock for, and whether one is asked for
    // now: a window at rest asks for none.
    int framesRequested() const { return framesRequested_; }
    bool frameRequested() const { return tick_ != 0; }
    // What the last frame drew anew, in points; the rest of the window came from the pixels
    // kept since the frame before.
    const std::vector<view::Rect>& areaDrawnAnew() const { return drawnAnew_; }
    double scaleFactor() const;
    GtkWidget* window() const { return window_; }
    // The window's icon for the window manager: the app's picture `asset` (an ImageCatalog
    // asset), drawn at `kIconPoints`. Given before the window is shown, it comes with it.
    void setIcon(std::string asset);
    static constexpr int kIconPoints = 48;

    // Scroll input at the pointer, as the window's scroll controller hands it over: a wheel's
    // steps (shift turns them sideways) or a touchpad's surface points. The innermost view under
    // the pointer that takes it gets it (see PointerInput::scroll), else the scroll handler.
    // False when nothing takes it.
    bool scrolled(view::Size delta, view::ScrollUnit unit);
    // The touchpad's fingers left at `velocity` (surface points a second): the view that took
    // their movement ends it (a scroll view carries on, slowing down; a pager settles on a page).
    void decelerate(view::Size velocity);

    // Wheel and keyboard go to these when no view under the pointer and no text entry takes
    // them. Wheel deltas are in wheel steps; a touchpad's pixels count as a step every
    // `kSurfacePointsPerWheelStep`.
    void setScrollHandler(std::function<void(double dx, double dy)> handler) {
        onScroll_ = std::move(handler);
    }
    void setKeyHandler(std::function<bool(unsigned keyval)> handler) { onKey_ = std::move(handler); }
    static constexpr double kSurfacePointsPerWheelStep = view::ScrollWheelGesture::kPointsPerStep;

    // Callbacks of the window's widgets (defined with them).
    struct Callbacks;

  private:
    void requestFrame();
    // How long the pool keeps a spare surface no frame takes again.
    static constexpr double kSpareSeconds = 2;
    void applyIcon();

    std::unique_ptr<view::ViewGraph> graph_;
    std::unique_ptr<view::PointerInput> pointer_;
    GtkWidget* window_ = nullptr;
    GtkWidget* area_ = nullptr;
    // Native widgets (web and video views) float over the drawing area at their nodes' frames.
    class NativeHost;
    std::unique_ptr<NativeHost> native_;
    std::unique_ptr<class AppActivity> activity_;
    std::unique_ptr<class FrameLayers> layers_;
    unsigned tick_ = 0;
    bool open_ = false;
    std::string icon_;
    int framesDrawn_ = 0;
    int framesRequested_ = 0;
    std::vector<view::Rect> drawnAnew_;
    view::Point dragStart_;
    view::Point pointerAt_;
    std::function<void(double, double)> onScroll_;
    std::function<bool(unsigned)> onKey_;
};

}  // namespace platform::host
