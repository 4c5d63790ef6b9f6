#pragma once

#include <cairo.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "platform/view/Element.h"
#include "platform/view/Geometry.h"

namespace platform::view {

class Node;
class ViewGraph;
struct DrawContext;

// A node's drawing kept in a surface at the device scale.
struct KeptSurface {
    KeptSurface() = default;
    KeptSurface(const KeptSurface&) = delete;
    KeptSurface& operator=(const KeptSurface&) = delete;
    ~KeptSurface();

    cairo_surface_t* surface = nullptr;
    unsigned long long shows = 0;  // the subtree's change it shows
    unsigned long long used = 0;   // the epoch it was last painted in
    std::size_t bytes = 0;
};

// How a frame drew a scroll: the window's kept pixels moved with the content (`shifted`), or
// the scroll view was drawn anew, clipped to itself, for the first of these reasons met. Each is
// named for what it guards, in the order they are checked.
enum class ScrollShift {
    shifted,
    // The window as a whole.
    drawnOverTheTree,  // a sheet, a drag preview or the top drawer is drawn over the whole tree
    noKeptPixels,      // the window keeps no pixels yet (no frame was drawn into them)
    windowDrawnAnew,   // the frame draws the whole window anew (a new size or appearance)
    // The content and its move.
    contentChanged,       // the content changed as well as moved (a new frame)
    insideAChange,        // a view above it changed and is drawn anew with all it holds
    noMoveArea,           // the moved node names no area its pixels stay in (`Element::moveArea`)
    anotherScroll,        // another scroll's pixels move in this measure: one at a time
    turnedOrScaled,       // a transform above the content, or its own, is more than a translation
    pastTheWindowsEdges,  // the scroll view reaches past the window's edges, where no pixels are kept
    noWholePoint,         // the scroll view's frame holds no whole point
    partPointMove,        // the content moved by a part of a point
    offThePixelGrid,      // the frame's whole points or the move fall between pixels at the scale
    // The views the scroll view lies in, up to the root.
    noScrollView,          // nothing holds the content
    effectAbove,           // a view above draws its children otherwise than as they are (an effect,
                           // an offset, a drawing of its own)
    ancestorCutsTheFrame,  // a view above does not hold the scroll view's whole frame
    changedAround,         // a view over or under the content, in its frame, changed in this frame
    coveredHalf,           // the views over or under the content cover half its frame or more
};

// What a view graph keeps between frames so that a frame draws only what changed.
//
// - Every node knows when its own drawing last changed (a new description of a view that draws
//   something, a new frame, a moved transform, an animation frame, a pressed button, a scroll)
//   and when anything below it did, counted in drawing epochs: one for each frame drawn
//   (`Node::drawingChanged`).
// - Before each frame the bounds of what changed are measured again, and the area that needs
//   drawing anew is noted: where each changed node drew before and where it draws now.
// - Drawing skips subtrees that fall outside the clip (outside the window, or outside the
//   area drawn anew).
// - A component whose subtree did not change since the last frame drawn (it shows now as that
//   frame showed it) keeps its drawing in a surface at the device scale; later frames copy the
//   surface instead of drawing the subtree, as long as the node lands at the same scale and
//   sub-pixel phase. A change anywhere in the subtree, in its environment or in an ancestor's
//   transform makes the surface anew.
// - `drawFrame` keeps the window's pixels and repaints only the damaged area (the window host).
// - A scroll moves the kept pixels of the window along with the content and draws only what
//   comes into view (and what changed in the content), where only the window's background is
//   under and over the content in the scroll view's frame and the move is whole points (the
//   content is drawn at whole points); elsewhere the scroll view is drawn anew (`ScrollShift`
//   names why, `lastScroll` tells it of the last frame).
//
// Main thread only, like the graph.
class RetainedDrawing {
  public:
    explicit RetainedDrawing(ViewGraph& graph);
    ~RetainedDrawing();
    RetainedDrawing(const RetainedDrawing&) = delete;
    RetainedDrawing& operator=(const RetainedDrawing&) = delete;

    // The current drawing epoch: changes noted now are drawn by the next frame.
    unsigned long long epoch() const { return epoch_; }

    // Brings the bounds of what changed up to date and notes the damaged area. `drawnOver`:
    // something is drawn over the whole tree (a sheet, a drag preview), so no pixels move with
    // a scroll.
    void measure(Node& root, bool drawnOver = false);
    // The next frame draws everything anew (a new size, appearance, something drawn over it all).
    void damageAll() { damageAll_ = true; }
    // Whether the next `drawFrame` of a window of `size` points has anything to draw anew (as
    // `measure` last noted it).
    bool hasDamage(Size size) const;
    // A frame was drawn: what changed until now is on show, and changes from now on belong to
    // the next.
    void finishFrame() {
        shown_ = epoch_;
        ++epoch_;
        madeThisFrame_ = 0;
        lastScroll_ = scrollThisFrame_;
        scrollThisFrame_.reset();
    }
    // The damage so far was measured without drawing it (to tell whether a frame is needed):
    // changes from now on are measured again by the frame that draws. Nothing is on show yet,
    // so a node changed before stays changed for that frame.
    void finishMeasure() { ++epoch_; }

    // Draws `node` (its own transform applied) from its kept surface, making it first when the
    // node qualifies; false leaves the drawing to the caller.
    bool drawKept(const Node& node, DrawContext& context);
    // Drops every kept surface (something changed that no node noted).
    void dropKeptSurfaces();
    // Whether frames draw from kept surfaces and keep new ones (on by default; tests and
    // benchmarks compare with it off). Surfaces already kept stay until their nodes change.
    void setKeepsSurfaces(bool keeps);
    bool keepsSurfaces() const { return keepsSurfaces_; }
    std::size_t keptBytes() const { return keptBytes_; }
    std::size_t keptCount() const { return kept_.size(); }
    // At most this many bytes of kept surfaces: by default twice the window's pixels (at least
    // 8 MB), so a frame's worth of components stays kept and nested ones have room.
    // A frame keeps anew at most `kMadePerFrame` bytes of them (and always one): a page that
    // starts to scroll keeps its components over its first frames rather than all in the first.
    static constexpr std::size_t kMadePerFrame = 1536u << 10;
    void setKeptLimit(std::size_t bytes) { keptLimit_ = bytes; }
    std::size_t keptLimit(double scale) const;

    // Draws the frame into `cr` (in points, at `scale`): the damaged area is drawn anew into
    // the kept pixels of the window, which are then copied to `cr`. `paint` draws the tree in
    // the current clip. Returns the area drawn anew, in points (empty when nothing changed).
    std::vector<Rect> drawFrame(cairo_t* cr, double scale, Size size,
                                const std::function<void(cairo_t*)>& paint);
    // The same without the copy: the frame is drawn into the kept pixels alone, for a host that
    // hands them on itself (`framePixels`).
    std::vector<Rect> drawKeptFrame(double scale, Size size, const std::function<void(cairo_t*)>& paint);

    // The part of the last frame's area that was painted anew, in points; the rest of the area
    // it returned holds pixels moved by a scroll.
    const std::vector<Rect>& paintedAnew() const { return painted_; }

    // How the last frame drew the last scroll it drew (the last one its measures settled),
    // nothing when it drew none.
    std::optional<ScrollShift> lastScroll() const { return lastScroll_; }

    // The window's kept pixels (device pixels, ARGB, no device scale), as the last `drawFrame`
    // left them; null before the first.
    cairo_surface_t* framePixels() const { return frame_; }

    // A node goes away: its kept surface with it.
    void forget(const Node& node);

  private:
    // Pixels of the window that move with a scroll: those in `area` (points), by `by` (points).
    struct Shift {
        Rect area;
        Point by;
    };
    // A scroll met while measuring, taken as a shift once what is drawn around it is known, or
    // else drawn anew.
    struct PendingShift {
        const Node* node = nullptr;
        Shift shift;               // in the window's points
        Rect clip;                 // the scroll view's frame, in the space the content is drawn in
        std::optional<Rect> over;  // in the same space
        Transform ancestors;
        cairo_region_t* before = nullptr;  // the damage noted before it, in the old pixels
        std::optional<Rect> drew, draws;   // the content's bounds before and now
    };

    void measureNode(Node& node, const Transform& ancestors, bool damaging);
    // `shifted` when the move is taken as a pending shift, else why not.
    ScrollShift beginShift(const Node& node, const Element::MoveArea& area, const Transform& ancestors,
                           const std::optional<Transform>& own, Point by);
    void endShift();
    ScrollShift drawnAroundStill(const Node& content, const Rect& area, std::vector<Rect>& around) const;
    void shiftPixels(const Shift& shift, double scale);
    void addDamage(const Transform& ancestors, const Rect& rect);
    bool reserve(std::size_t bytes, double scale);
    void drop(const Node& node);

    ViewGraph& graph_;
    unsigned long long epoch_ = 1;
    unsigned long long shown_ = 0;  // the epoch of the last frame drawn: changes up to it are on show
    cairo_region_t* damage_;
    bool damageAll_ = true;
    bool keepsSurfaces_ = true;
    std::vector<const Node*> kept_;
    std::size_t keptBytes_ = 0;
    std::size_t keptLimit_ = 0;         // 0: from the window's size
    std::size_t madeThisFrame_ = 0;     // bytes of surfaces kept anew in the frame under way
    cairo_surface_t* frame_ = nullptr;  // the window's pixels
    double frameScale_ = 0;
    // Why no scroll of the measure under way moves pixels (the window as a whole), or `shifted`.
    ScrollShift shiftsRefused_ = ScrollShift::noKeptPixels;
    std::optional<PendingShift> pending_;  // in the measure under way
    std::vector<Shift> shifts_;            // to make in the window's pixels before the next frame
    std::vector<Rect> painted_;            // by the last frame
    std::optional<ScrollShift> scrollThisFrame_, lastScroll_;
};

}  // namespace platform::view
