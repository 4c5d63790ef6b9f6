#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/view/Node.h"
#include "platform/view/View.h"

namespace platform::view {

struct DrawContext;
class RetainedDrawing;

// The retained tree of one window (or one headless surface): mounts the root view, re-renders
// the nodes whose state or observed objects changed, runs appear and disappear actions, lays
// out and draws. Changes are coalesced: any number of them before the next frame cause one
// re-render of each affected node. Main thread only.
class ViewGraph {
  public:
    explicit ViewGraph(View root, Size size = {393, 852});
    ~ViewGraph();
    ViewGraph(const ViewGraph&) = delete;
    ViewGraph& operator=(const ViewGraph&) = delete;

    // How the graph asks for a frame; by default a task on the main queue. The host replaces
    // it with its frame clock.
    void setFrameRequester(std::function<void()> requester);
    void setSize(Size size);
    Size size() const { return size_; }
    // Changes the root environment (appearance, content-size category...).
    void setEnvironment(const std::function<void(EnvironmentValues&)>& change);
    void setRoot(View root);

    // One frame: re-renders, lifecycle actions, layout. Safe to call at any time.
    void update();
    bool needsUpdate() const { return needsUpdate_; }
    int frameCount() const { return frameCount_; }
    // Draws the laid-out tree (the cairo context is in points; the host applies its scale).
    void draw(cairo_t* cr, double scale) const;
    // Draws the laid-out tree as `draw` does, from pixels kept since the last call: only what
    // changed since is drawn anew (see RetainedDrawing.h). The window host draws this way.
    // Returns the area drawn anew, in points.
    std::vector<Rect> drawFrame(cairo_t* cr, double scale) const;
    // The same into the kept pixels alone (`RetainedDrawing::framePixels`), which the host hands
    // on to the display itself.
    std::vector<Rect> drawKeptFrame(double scale) const;
    // Whether the next `drawFrame` draws anything anew: false when what changed since the last
    // lies outside the window or draws the same pixels (a view scrolled away, a state written
    // with what it held).
    bool needsDrawing() const;
    RetainedDrawing& retainedDrawing() const { return *retained_; }

    // How long the stages of the last frame took, in milliseconds: the re-render of the views
    // that changed, the layout, the drawing.
    struct FrameTimes {
        double render = 0, layout = 0, draw = 0;
    };
    const FrameTimes& lastFrameTimes() const { return times_; }

    Node* root() const { return root_.get(); }

    // The button under a finger that is down, drawn highlighted.
    const Node* pressedNode() const { return pressed_; }
    void setPressedNode(const Node* node);

    // Used by nodes.
    void invalidate(Node& node);
    void forget(Node& node);
    void enqueueAppear(std::function<void()> action);
    void enqueueDisappear(std::function<void()> action);
    void requestLayout();
    // Asks for a frame to draw what changed without a re-render: `changed` drew something
    // else (a scroll offset, a map); without a node, everything is drawn anew and no kept
    // surface is used again.
    void requestRedraw();
    void requestRedraw(Node& changed);
    // The same for a node whose transform alone moved (scrolled content, `Node::transformMoved`).
    void requestMovedRedraw(Node& moved);
    // Keeps a removed subtree until its disappear actions have run (they may still touch its state).
    void bury(std::unique_ptr<Node> node) { graveyard_.push_back(std::move(node)); }
    unsigned layoutGeneration() const { return layoutGeneration_; }
    // Layout passes: the one under way (or the last), and the epoch changes are noted in now
    // (the next pass), so sizes chosen before a change are chosen again.
    unsigned long long layoutPass() const { return layoutPass_; }
    unsigned long long layoutEpoch() const { return layoutPass_ + 1; }
    // Nodes placed before this pass are placed again whatever changed (the window's size did).
    unsigned long long placementsKeptSince() const { return placementsKeptSince_; }
    // Animation: the time of the current frame (the main queue's clock, virtual in tests) and
    // the animations under way, each alive while `owner` is. While any runs, every frame lays
    // out again and asks for the next one; one that repeats for ever asks for frames only while
    // its view is shown in the window (not scrolled away, on a page off screen, another tab or
    // a covered page).
    double frameTime() const { return frameTime_; }
    // How long a frame of the host's frame clock stays on the screen (0 for a graph without one):
    // an animation no longer than that is over by the time the frame that starts it shows, so
    // that frame shows its end and no other frame is drawn for it.
    void setFrameInterval(double seconds) { frameInterval_ = seconds; }
    double frameInterval() const { return frameInterval_; }
    // Whether `node` is shown in the window: shown by every view above it (not on a page off
    // screen, another tab or a covered page) and inside the window (not scrolled away).
    bool isShown(const Node& node) const;
    // Runs `action` once `node` is shown, checked after each layout; a later call for the same
    // node takes the earlier one's place. A view out of sight keeps here the last value it
    // dropped (see View::onReceiveWhileShown), to act on it when it comes back into sight.
    void runWhenShown(const Node& node, std::function<void()> action);
    // `node`, when given, draws anew in every frame of the animation.
    void animationStarted(std::weak_ptr<const void> owner, double endTime, Node* node = nullptr);
    // A node left in place for its removal transition; removed from its parent when it ends.
    void leavingStarted(Node& node);
    bool isAnimating() const;
    // Presentations (sheets, alerts) are drawn above the whole tree and take the touches first.
    // `owner` presents `presented` (a child of its own) at `level` (how many presentations
    // hold the owner); one per level: false when another owner holds the level.
    bool setPresentation(const Node& owner, Node* presented, int level);
    const Node* presentationOf(const Node& owner) const;
    bool canPresent(const Node& owner, int level) const;
    // Holds the level for `owner` while it builds what it presents.
    bool reservePresentation(const Node& owner, int level);
    // The deepest node under a point, presentations first.
    const Node* hitTest(Point point) const;
    // While set, pointer moves and the lift go here instead of to gestures (a drag and drop
    // under way); `phase` is 0 for a move, 1 for the lift, 2 for a cancel.
    using PointerCapture = std::function<void(int phase, Point point)>;
    void setPointerCapture(PointerCapture capture) { pointerCapture_ = std::move(capture); }
    const PointerCapture& pointerCapture() const { return pointerCapture_; }
    // Drawn over everything (a drag preview under the finger).
    void setTopDrawer(std::function<void(DrawContext&)> drawer);
    // The environment the root inherits.
    const std::shared_ptr<const EnvironmentValues>& rootEnvironment() const { return environment_; }

  private:
    // Whether anything is drawn over the root's tree (a presentation, the top drawer).
    bool drawsOverTheTree() const;
    void requestFrame();
    void runActions();
    void requestAnimationFrame();
    struct RunningAnimation;
    // Whether the animation asks for frames: it ends, or its view is on show.
    bool isShownRunning(const RunningAnimation& animation) const;
    void paint(cairo_t* cr, double scale) const;
    // Notes the area the next frame draws anew.
    void measureDamage() const;

    struct RunningAnimation {
        std::weak_ptr<const void> owner;
        double endTime;
        Node* node;
    };
    std::vector<RunningAnimation> animations_;
    std::vector<std::pair<const Node*, std::function<void()>>> whenShown_;
    std::vector<Node*> leaving_;
    struct Presentation {
        const Node* owner;
        Node* presented;
        int level;
    };
    std::vector<Presentation> presentations_;
    PointerCapture pointerCapture_;
    std::function<void(DrawContext&)> topDrawer_;
    double frameTime_ = 0;
    double frameInterval_ = 0;
    bool animationFramePending_ = false;
    bool hostDrivesFrames_ = false;

    std::unique_ptr<RetainedDrawing> retained_;
    mutable FrameTimes times_;
    View rootView_;
    Size size_;
    std::shared_ptr<const EnvironmentValues> environment_;
    std::unique_ptr<Node> root_;
    std::vector<std::unique_ptr<Node>> graveyard_;
    std::vector<Node*> dirty_;
    const Node* pressed_ = nullptr;
    std::vector<std::function<void()>> appearQueue_;
    std::vector<std::function<void()>> disappearQueue_;
    std::function<void()> requester_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool frameRequested_ = false;
    bool needsUpdate_ = true;
    bool rootChanged_ = true;
    bool layoutNeeded_ = true;
    bool updating_ = false;
    int frameCount_ = 0;
    unsigned layoutGeneration_ = 1;
    unsigned long long layoutPass_ = 0;
    unsigned long long placementsKeptSince_ = 0;
};

}  // namespace platform::view
