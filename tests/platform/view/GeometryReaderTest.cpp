// A geometry reader builds its content for the frame it is given: again when that frame
// changes or the reader is described anew, and not in the layout passes that other views ask for.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/ManualMainQueue.h"
#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"

using namespace platform::view;
using platform::view::testing::Scene;

namespace {

// A text that changes by itself, as a clock's does, so that each change lays the scene out again.
struct Counter {
    struct State : ViewState {
        platform::view::State<int> count{this, 0};
    };
    View body(State& state, Context&) const { return Text(std::to_string(*state.count)); }
};

// The counter above a reader that counts the times its content is built.
struct Board {
    std::shared_ptr<int> builds;
    View body() const {
        return VStack({
            Counter{},
            GeometryReader([builds = builds](const GeometryProxy& proxy) {
                ++*builds;
                // An offset lays out in place, but tells its node that its layout changed when it
                // is described anew.
                return Rectangle()
                    .frame(proxy.size.width / 2, 10)
                    .offset(0, 5)
                    .accessibilityIdentifier("half");
            }),
        });
    }
};

}  // namespace

TEST(GeometryReaderTest, ContentIsBuiltAgainOnlyForANewFrame) {
    platform::core::ManualMainQueue::installNew();
    auto builds = std::make_shared<int>(0);
    Scene scene(Board{builds}, {300, 400});
    scene.runUntilIdle();
    ASSERT_TRUE(scene.findIdentifier("half"));
    EXPECT_DOUBLE_EQ(scene.findIdentifier("half")->frame().width(), 150);
    const int built = *builds;

    for (int i = 1; i <= 3; ++i) {
        scene.state<Counter>().count = i;
        scene.runUntilIdle();
        ASSERT_TRUE(scene.findText(std::to_string(i)));
    }
    EXPECT_EQ(*builds, built) << "the reader's frame stayed as it was";

    scene.setSize({200, 400});
    scene.runUntilIdle();
    EXPECT_GT(*builds, built);
    EXPECT_DOUBLE_EQ(scene.findIdentifier("half")->frame().width(), 100);
}

namespace {

// A square reader whose content shows the label.
struct Labelled {
    struct State : ViewState {
        platform::view::State<std::string> label{this, "first"};
        platform::view::State<double> side{this, 50};
    };
    View body(State& state, Context&) const {
        return GeometryReader(
                   [label = *state.label](const GeometryProxy&) { return Text(label).offset(0, 1); })
            .frame(*state.side, *state.side);
    }
};

}  // namespace

TEST(GeometryReaderTest, ANewDescriptionBuildsTheContentAgainInTheSameFrame) {
    platform::core::ManualMainQueue::installNew();
    Scene scene(Labelled{}, {300, 400});
    scene.runUntilIdle();
    ASSERT_TRUE(scene.findText("first"));
    scene.state<Labelled>().label = "second";
    scene.runUntilIdle();
    EXPECT_TRUE(scene.findText("second"));

    // A reader with no room is described anew too.
    scene.state<Labelled>().side = 0;
    scene.runUntilIdle();
    scene.state<Labelled>().label = "third";
    scene.runUntilIdle();
    EXPECT_TRUE(scene.findText("third")) << scene.dump();
}
