#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ManualMainQueue.h"
#include "platform/view/Component.h"
#include "platform/view/PointerInput.h"
#include "platform/view/ViewGraph.h"

namespace platform::view::testing {

// A view mounted at a size on the manual main queue, for tests: run it, find its nodes by
// text, accessibility identifier or type, read their frames, texts and state, tap and drag
// them, move the clock, write a PNG.
//
//     platform::core::ManualMainQueue::installNew();
//     Scene scene(ClockView{true, "", "", 0}, {180, 260});
//     scene.runUntilIdle();
//     EXPECT_TRUE(scene.findText("00:00:00"));
class Scene {
  public:
    explicit Scene(View root, Size size = {393, 852});
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    ViewGraph& graph() { return *graph_; }
    core::ManualMainQueue& queue() { return *queue_; }
    const Node& root() const;

    // Runs the main queue (frames included) until nothing is due.
    void runUntilIdle();
    // Moves the virtual clock, running what falls due, then runs until idle.
    void advance(double seconds);
    // Runs animation frames until no animation is under way, at most `limit` seconds of
    // virtual time; false when one still runs then (a repeating one).
    bool runAnimations(double limit = 10);
    void setEnvironment(const std::function<void(EnvironmentValues&)>& change);
    void setSize(Size size);

    // Nodes.
    const Node* findText(std::string_view text) const;
    const Node* findTextContaining(std::string_view fragment) const;
    const Node* findIdentifier(std::string_view identifier) const;
    std::vector<const Node*> findAll(std::string_view typeName) const;
    const Node* find(std::string_view typeName) const;
    template <typename C>
    const Node* find() const {
        return findWhere([](const Node& n) { return showsComponent<C>(n); });
    }
    template <typename C>
    typename C::State& state(const Node* node = nullptr) const {
        const Node* target = node ? node : find<C>();
        return *componentState<C>(*target);
    }
    const Node* findWhere(const std::function<bool(const Node&)>& predicate) const;
    // Every text under a node, in tree order.
    std::vector<std::string> texts(const Node* node = nullptr) const;
    // The frame of a node as drawn (offsets, rotations and scales applied).
    Rect frameOf(const Node* node) const { return node->visualFrame(); }
    // An indented outline of the tree with frames, for failure messages.
    std::string dump() const;

    // Input, at the centre of a node as drawn.
    void tap(const Node* node, int count = 1);
    void tapAt(Point point, int count = 1);
    void drag(const Node* node, Size translation, int steps = 10, double seconds = 0.2);
    void dragAt(Point from, Point to, int steps = 10, double seconds = 0.2);
    void longPress(const Node* node, double seconds = 0.6);
    PointerInput& pointer() { return *pointer_; }

    // Navigation: taps the back button of the page on show; false when there is none.
    bool goBack();
    // Tabs: taps the tab item of a tag; swipes the paged tab view on show to the next page
    // (`forward`) or the previous one. False when there is no such item or pager.
    bool selectTab(int tag);
    bool swipePage(bool forward = true);
    // Scrolling and lists: moves a scroll view's content by `by` (a drag the other way that
    // comes to rest before letting go); the rows of the lists on show; swipes a row fully to
    // delete it; drags a row's move handle (edit mode) by `positions` rows.
    void scroll(const Node* scrollView, Size by);
    // The offset of a scroll view's content; setting it lays out again (kept inside the content).
    Point scrollOffset(const Node* scrollView) const;
    void setScrollOffset(const Node* scrollView, Point offset);
    std::vector<const Node*> rows() const;
    void deleteRow(const Node* row);
    bool moveRow(const Node* row, int positions);

    // Text entry: types into the focused field (tap a field to focus it), return, backspace.
    void type(const std::string& text);
    void pressReturn();
    void deleteBackward();

    // Drag and drop: presses `source` until it lifts, moves it to `to` in steps, lets go.
    void dragAndDrop(const Node* source, Point to, int steps = 10);

    // Presentations: pulls the front sheet down by `fraction` of its height and lets go.
    bool swipeDownSheet(double fraction = 0.5);

    bool writePNG(const std::filesystem::path& path, double scale = 2) const;

  private:
    std::shared_ptr<core::ManualMainQueue> queue_;
    std::unique_ptr<ViewGraph> graph_;
    std::unique_ptr<PointerInput> pointer_;
};

}  // namespace platform::view::testing
