#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/view/PointerInput.h"
#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"

namespace view = platform::view;
using namespace platform::view;
using platform::view::testing::Scene;

namespace {

class PointerInputTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::core::ManualMainQueue::installNew(); }
    std::vector<std::string> log;
    std::function<void()> note(std::string s) {
        return [this, s] { log.push_back(s); };
    }
};

TEST_F(PointerInputTest, HitTestingFollowsZOrderOverlaysAndHitTestingSwitches) {
    Scene scene(
        HStack(alignment::center, 0,
               {Rectangle()
                    .onTapGesture(note("base"))
                    .overlay(Rectangle().frame(20, 20).onTapGesture(note("overlay")), alignment::topLeading),
                Rectangle()
                    .onTapGesture(note("under"))
                    .overlay(Rectangle().fill(Color::red()).allowsHitTesting(false)),
                ZStack({Rectangle().onTapGesture(note("back")).zIndex(1),
                        Rectangle().onTapGesture(note("front"))})}),
        {300, 100});
    scene.runUntilIdle();
    scene.tapAt({5, 5});
    scene.tapAt({50, 50});
    scene.tapAt({150, 50});
    scene.tapAt({250, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"overlay", "base", "under", "back"}));
}

TEST_F(PointerInputTest, ContentShapesDecideWhereAViewTakesTouches) {
    auto column = [this](bool withShape, const char* name) {
        View v = VStack({Text("top"), Spacer(), Text("bottom")}).frame(100, 200);
        if (withShape) v = v.contentShape(Rectangle());
        return v.onTapGesture(note(name));
    };
    Scene scene(HStack(alignment::center, 0,
                       {column(false, "plain"), column(true, "shaped"),
                        Circle().frame(100, 100).onTapGesture(note("circle"))}),
                {300, 200});
    scene.runUntilIdle();
    scene.tapAt({50, 100});   // the spacer of the plain column: nothing drawn there
    scene.tapAt({150, 100});  // the spacer of the shaped column
    scene.tap(scene.findText("top"));
    scene.tapAt({205, 55});  // the corner of the circle's square
    scene.tapAt({250, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"shaped", "plain", "circle"}));
}

TEST_F(PointerInputTest, ButtonsTapUnlessDisabledAndDoubleTapsCount) {
    Scene scene(VStack({Button(note("go"), Text("Go")), Button("Off", note("off")).disabled(),
                        Text("twice").onTapGesture(2, note("double"))}),
                {300, 300});
    scene.runUntilIdle();
    scene.tap(scene.findText("Go"));
    scene.tap(scene.findText("Off"));
    scene.tap(scene.findText("twice"));
    EXPECT_EQ(log, (std::vector<std::string>{"go"})) << "one tap is not a double tap";
    scene.tap(scene.findText("twice"), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"go", "double"}));
}

TEST_F(PointerInputTest, ADragBeginsAfterItsMinimumDistanceAndCancelsTheTap) {
    std::vector<DragGesture::Value> changes;
    std::vector<DragGesture::Value> ends;
    DragGesture drag;
    drag.minimumDistance = 20;
    Scene scene(Rectangle()
                    .frame(200, 200)
                    .onTapGesture(note("tap"))
                    .gesture(drag.onChanged([&](const DragGesture::Value& v) { changes.push_back(v); })
                                 .onEnded([&](const DragGesture::Value& v) { ends.push_back(v); })),
                {300, 300});
    scene.runUntilIdle();
    const Node* square = scene.find("Rectangle");

    scene.drag(square, {6, 0});
    EXPECT_TRUE(changes.empty()) << "shorter than the minimum distance";
    EXPECT_EQ(log, (std::vector<std::string>{"tap"})) << "a short move is still a tap";

    scene.drag(square, {60, 30}, 10, 0.5);
    ASSERT_FALSE(changes.empty());
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(log.size(), 1u) << "the drag took the touch from the tap";
    const auto& end = ends.front();
    EXPECT_DOUBLE_EQ(end.translation.width, 60);
    EXPECT_DOUBLE_EQ(end.translation.height, 30);
    EXPECT_DOUBLE_EQ(end.startLocation.x, 100) << "local: from the square's top leading corner";
    EXPECT_DOUBLE_EQ(end.location.x, 160);
    EXPECT_GT(end.predictedEndTranslation.width, end.translation.width) << "still moving at the end";
    EXPECT_GE(changes.front().translation.width * changes.front().translation.width +
                  changes.front().translation.height * changes.front().translation.height,
              400);
}

TEST_F(PointerInputTest, DragLocationsInGlobalCoordinates) {
    std::vector<DragGesture::Value> ends;
    DragGesture drag{.minimumDistance = 0, .coordinateSpace = CoordinateSpace::global};
    Scene scene(Rectangle().frame(100, 100).gesture(drag.onEnded([&](const auto& v) { ends.push_back(v); })),
                {300, 300});
    scene.runUntilIdle();
    scene.drag(scene.find("Rectangle"), {10, 0});
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_DOUBLE_EQ(ends[0].startLocation.x, 150);
    EXPECT_DOUBLE_EQ(ends[0].location.x, 160);
}

TEST_F(PointerInputTest, LongPressFiresAfterItsDurationInsteadOfTheTap) {
    Scene scene(Rectangle().frame(100, 100).onTapGesture(note("tap")).onLongPressGesture(0.5, note("long")),
                {200, 200});
    scene.runUntilIdle();
    const Node* square = scene.find("Rectangle");
    scene.longPress(square, 0.3);
    EXPECT_EQ(log, (std::vector<std::string>{"tap"}));
    scene.longPress(square, 0.6);
    EXPECT_EQ(log, (std::vector<std::string>{"tap", "long"}));
}

// A control with state that counts its taps: state changes re-render the node.
struct TapCounter {
    struct State : ViewState {
        view::State<int> taps{this, 0};
    };
    View body(State& state, Context&) const {
        return Button([&state] { state.taps = *state.taps + 1; },
                      Text("Taps: " + std::to_string(*state.taps)));
    }
};

TEST_F(PointerInputTest, ATapChangesStateAndTheViewShowsIt) {
    Scene scene(TapCounter{});
    scene.runUntilIdle();
    scene.tap(scene.findTextContaining("Taps"));
    scene.tap(scene.findTextContaining("Taps"));
    EXPECT_TRUE(scene.findText("Taps: 2")) << scene.dump();
    EXPECT_EQ(*scene.state<TapCounter>().taps, 2);
}

}  // namespace

namespace {

TEST_F(PointerInputTest, TouchesFollowRotationsAndOffsets) {
    // A bar 100 x 20, turned upright and moved right: it takes touches where it is drawn.
    Scene scene(
        Rectangle().frame(100, 20).onTapGesture(note("bar")).rotationEffect(Angle::degrees(90)).offset(60, 0),
        {300, 300});
    scene.runUntilIdle();
    scene.tapAt({150, 150});  // where the bar is laid out: nothing is drawn there now
    scene.tapAt({210, 110});  // upright and 60 points to the right
    EXPECT_EQ(log, (std::vector<std::string>{"bar"}));
}

}  // namespace

namespace {

TEST_F(PointerInputTest, AButtonIsHighlightedWhileTheFingerIsDown) {
    Scene scene(Button(note("go"), Rectangle().fill(Color::black()).frame(50, 50)), {100, 100});
    scene.runUntilIdle();
    const Node* button = scene.find("Button");
    scene.pointer().down({50, 50});
    scene.runUntilIdle();
    EXPECT_EQ(scene.graph().pressedNode(), button);
    scene.pointer().up({50, 50});
    scene.runUntilIdle();
    EXPECT_EQ(scene.graph().pressedNode(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"go"}));
}

}  // namespace

namespace {

TEST(PointerInputWheelAndPinchTest, GoToTheInnermostEnabledViewUnderThePointAtItsCoordinates) {
    platform::core::ManualMainQueue::installNew();
    std::vector<std::string> log;
    auto wheel = [&log](std::string name) {
        return ScrollWheelGesture{}.onChanged([&log, name](const ScrollWheelGesture::Value& v) {
            log.push_back(name + " " + std::to_string(int(v.delta.height)) + " at " +
                          std::to_string(int(v.location.x)) + "," + std::to_string(int(v.location.y)));
        });
    };
    auto pinch = [&log](std::string name) {
        return MagnificationGesture{}
            .onChanged([&log, name](const MagnificationGesture::Value& v) {
                log.push_back(name + " x" + std::to_string(v.magnification).substr(0, 3) + " at " +
                              std::to_string(int(v.location.x)) + "," + std::to_string(int(v.location.y)));
            })
            .onEnded([&log, name](const MagnificationGesture::Value& v) {
                log.push_back(name + " ended x" + std::to_string(v.magnification).substr(0, 3));
            });
    };
    Scene scene(HStack(alignment::center, 0,
                       {
                           View(Rectangle().frame(100, 100).gesture(wheel("inner")).gesture(pinch("inner")))
                               .padding(50)
                               .contentShape(Rectangle())
                               .gesture(wheel("outer"))
                               .gesture(pinch("outer")),
                           View(Rectangle().frame(100, 100).gesture(wheel("off"))).disabled(),
                           Rectangle().frame(100, 100).onTapGesture([] {}),
                       }),
                {400, 200});
    scene.runUntilIdle();
    auto& pointer = scene.pointer();
    EXPECT_TRUE(pointer.scrollWheel({60, 70}, {0, 2}));
    EXPECT_TRUE(pointer.scrollWheel({10, 10}, {0, -1}));
    EXPECT_FALSE(pointer.scrollWheel({250, 100}, {0, 1})) << "a disabled view takes no wheel";
    EXPECT_FALSE(pointer.scrollWheel({350, 100}, {0, 1})) << "a tap is no wheel";

    pointer.magnifyBegan({140, 140});
    pointer.magnifyChanged(1.5);
    pointer.magnifyChanged(2);
    pointer.magnifyEnded();
    pointer.magnifyBegan({350, 100});  // nothing there takes it
    pointer.magnifyChanged(3);
    pointer.magnifyEnded();
    EXPECT_EQ(log, (std::vector<std::string>{"inner 2 at 10,20", "outer -1 at 10,10", "inner x1.5 at 90,90",
                                             "inner x2.0 at 90,90", "inner ended x2.0"}));
}

}  // namespace
