#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "platform/view/Transition.h"
#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"

namespace view = platform::view;
using view::Animation;

namespace {

// A box moved by an offset and turned by an angle that the test changes.
struct Needle {
    std::optional<Animation> valueAnimation;  // `.animation(curve, value:)` when set
    struct State : view::ViewState {
        view::State<double> x{this, 0};
        view::State<double> degrees{this, 10};
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        View needle = Rectangle()
                          .frame(4, 40)
                          .rotationEffect(Angle::degrees(*state.degrees))
                          .offset(*state.x, 0)
                          .accessibilityIdentifier("needle");
        if (valueAnimation) needle = needle.animation(valueAnimation, *state.degrees);
        return VStack({needle, Spacer()});
    }
};

double shownOffset(const view::testing::Scene& scene) {
    const auto* node = scene.find("Offset");
    return node->element().transform(*node)->x0;
}

// The angle drawn, in degrees, between -180 and 180.
double shownDegrees(const view::testing::Scene& scene) {
    const auto* node = scene.find("RotationEffect");
    auto t = node->element().transform(*node);
    return std::atan2(t->yx, t->xx) * 180 / std::numbers::pi;
}

double wrapped(double degrees) {
    return std::remainder(degrees, 360.0);
}

}  // namespace

TEST(AnimationTest, CurvesGoFromZeroToOneInTheirDuration) {
    struct Case {
        Animation animation;
        double half;  // progress at half the duration
    };
    const Case cases[] = {
        {Animation::linear(1), 0.5},
        {Animation::easeIn(1), 0.3154},
        {Animation::easeOut(1), 0.6846},
        {Animation::easeInOut(1), 0.5},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(c.animation.progress(0), 0);
        EXPECT_NEAR(c.animation.progress(0.5), c.half, 1e-3);
        EXPECT_DOUBLE_EQ(c.animation.progress(1), 1);
        EXPECT_DOUBLE_EQ(c.animation.progress(5), 1);
        EXPECT_DOUBLE_EQ(c.animation.totalDuration(), 1);
    }
    EXPECT_DOUBLE_EQ(Animation::linear(1).delayed(0.5).progress(1), 0.5);
    EXPECT_DOUBLE_EQ(Animation::linear(1).delayed(0.5).totalDuration(), 1.5);
}

TEST(AnimationTest, SpringsFollowTheDampedOscillator) {
    // Critically damped, response 0.5: the way left is (1 + w t) e^(-w t), w = 2 pi / 0.5.
    const auto critical = Animation::spring(0.5, 1.0);
    const double w = 4 * std::numbers::pi;
    for (double t : {0.05, 0.1, 0.25, 0.4})
        EXPECT_NEAR(critical.progress(t), 1 - (1 + w * t) * std::exp(-w * t), 1e-9) << t;
    EXPECT_NEAR(critical.totalDuration(), 0.73, 0.03);
    EXPECT_EQ(Animation::springDuration(0.5, 0), critical);

    // Underdamped springs overshoot, then settle; more bounce, longer settling.
    const auto bouncy = Animation::spring(0.5, 0.3);
    double highest = 0;
    for (double t = 0; t < bouncy.totalDuration(); t += 0.01) highest = std::max(highest, bouncy.progress(t));
    EXPECT_GT(highest, 1.3);
    EXPECT_GT(bouncy.totalDuration(), critical.totalDuration());
    EXPECT_NEAR(bouncy.progress(bouncy.totalDuration() - 0.01), 1, 2e-3);
    EXPECT_NEAR(Animation::springDuration(0.5, 0.7).dampingFraction, 0.3, 1e-12);
    EXPECT_DOUBLE_EQ(Animation::springDuration(0.5, 0.7).response, 0.5);
}

TEST(AnimationTest, RepeatForeverRestartsOrReverses) {
    const auto turn = Animation::linear(2).repeatForever(false);
    const auto swing = Animation::linear(2).repeatForever(true);
    EXPECT_TRUE(std::isinf(turn.totalDuration()));
    EXPECT_DOUBLE_EQ(turn.progress(101), 0.5);
    EXPECT_DOUBLE_EQ(turn.progress(103.5), 0.75);
    EXPECT_DOUBLE_EQ(swing.progress(1), 0.5);
    EXPECT_DOUBLE_EQ(swing.progress(3.5), 0.25);  // second cycle, going back
    EXPECT_DOUBLE_EQ(swing.progress(4.5), 0.25);  // third cycle, forward again
}

TEST(AnimationTest, WithAnimationMovesTheOffsetOnTheVirtualClock) {
    platform::core::ManualMainQueue::installNew();
    view::testing::Scene scene(Needle{}, {200, 200});
    scene.runUntilIdle();
    auto& state = scene.state<Needle>();

    view::withAnimation(Animation::easeOut(0.5), [&] { state.x = 100; });
    scene.runUntilIdle();
    EXPECT_DOUBLE_EQ(shownOffset(scene), 0);
    scene.advance(0.25);
    EXPECT_NEAR(shownOffset(scene), 68.464, 0.001);
    scene.advance(0.25);
    EXPECT_DOUBLE_EQ(shownOffset(scene), 100);
    EXPECT_FALSE(scene.graph().isAnimating());

    // A change without animation jumps.
    state.x = 20;
    scene.runUntilIdle();
    EXPECT_DOUBLE_EQ(shownOffset(scene), 20);
}

// Under a frame clock, an animation no longer than a frame (the clock's hands step in 0.01 s) is
// over when the frame that starts it is shown: that frame shows its end, and asks for no other.
// Longer ones, and any without a frame clock, animate as before.
TEST(AnimationTest, AnAnimationShorterThanTheHostsFrameShowsItsEndInTheFrameThatStartsIt) {
    struct Case {
        double frameInterval;
        double duration;
        bool animates;
    };
    const Case cases[] = {
        {1.0 / 60, 0.01, false},
        {1.0 / 60, 1.0 / 60, false},
        {1.0 / 60, 0.25, true},
        {0, 0.01, true},
    };
    for (const auto& c : cases) {
        platform::core::ManualMainQueue::installNew();
        view::testing::Scene scene(Needle{}, {200, 200});
        scene.graph().setFrameInterval(c.frameInterval);
        scene.runUntilIdle();
        auto& state = scene.state<Needle>();
        view::withAnimation(Animation::linear(c.duration), [&] { state.degrees = 40; });
        scene.graph().update();
        EXPECT_EQ(scene.graph().isAnimating(), c.animates) << c.frameInterval << " " << c.duration;
        EXPECT_NEAR(wrapped(shownDegrees(scene)), c.animates ? 10 : 40, 1e-9) << c.duration;
        scene.runAnimations();
        EXPECT_NEAR(wrapped(shownDegrees(scene)), 40, 1e-9);
    }
}

TEST(AnimationTest, SpringReachesItsTargetWhenItSettles) {
    platform::core::ManualMainQueue::installNew();
    view::testing::Scene scene(Needle{}, {200, 200});
    scene.runUntilIdle();
    auto& state = scene.state<Needle>();

    view::withAnimation(Animation::spring(0.5, 1.0), [&] { state.x = 100; });
    scene.runUntilIdle();
    scene.advance(0.25);
    const double w = 4 * std::numbers::pi;
    EXPECT_NEAR(shownOffset(scene), 100 * (1 - (1 + w * 0.25) * std::exp(-w * 0.25)), 1e-6);
    EXPECT_TRUE(scene.graph().isAnimating());
    EXPECT_TRUE(scene.runAnimations());
    EXPECT_DOUBLE_EQ(shownOffset(scene), 100);

    // Interrupted: the new animation starts where the old one is shown.
    view::withAnimation(Animation::linear(1), [&] { state.x = 0; });
    scene.advance(0.5);
    view::withAnimation(Animation::linear(1), [&] { state.x = 200; });
    scene.runUntilIdle();
    EXPECT_NEAR(shownOffset(scene), 50, 1e-9);
    scene.advance(0.5);
    EXPECT_NEAR(shownOffset(scene), 125, 1e-9);
}

TEST(AnimationTest, NeedleFromTenTo370DegreesTurnsTheLongWay) {
    platform::core::ManualMainQueue::installNew();
    view::testing::Scene scene(Needle{Animation::linear(1)}, {200, 200});
    scene.runUntilIdle();
    EXPECT_NEAR(shownDegrees(scene), 10, 1e-9);

    scene.state<Needle>().degrees = 370;
    scene.runUntilIdle();
    for (double t : {0.25, 0.5, 0.75}) {
        scene.advance(0.25);
        EXPECT_NEAR(wrapped(shownDegrees(scene)), wrapped(10 + 360 * t), 1e-6) << t;
    }
    scene.advance(0.25);
    EXPECT_NEAR(shownDegrees(scene), 10, 1e-6);
    EXPECT_FALSE(scene.graph().isAnimating());
}

TEST(AnimationTest, AnimationModifierOnlyAnimatesChangesOfItsValue) {
    platform::core::ManualMainQueue::installNew();
    view::testing::Scene scene(Needle{Animation::linear(1)}, {200, 200});
    scene.runUntilIdle();
    auto& state = scene.state<Needle>();
    state.x = 50;  // the watched value (the angle) is unchanged: the offset jumps
    scene.runUntilIdle();
    EXPECT_DOUBLE_EQ(shownOffset(scene), 50);

    scene.state<Needle>().degrees = 100;
    scene.runUntilIdle();
    scene.advance(0.5);
    EXPECT_NEAR(shownDegrees(scene), 55, 1e-6);
}

TEST(AnimationTest, RepeatForeverIsStillRunningAfterManyFrames) {
    platform::core::ManualMainQueue::installNew();
    view::testing::Scene scene(Needle{Animation::linear(2).repeatForever(false)}, {200, 200});
    scene.runUntilIdle();
    scene.state<Needle>().degrees = 370;
    scene.runUntilIdle();
    const int framesBefore = scene.graph().frameCount();
    scene.advance(101);
    EXPECT_TRUE(scene.graph().isAnimating());
    EXPECT_GT(scene.graph().frameCount() - framesBefore, 100 * 59);
    EXPECT_NEAR(wrapped(shownDegrees(scene)), wrapped(10 + 180), 1e-6);
    EXPECT_FALSE(scene.runAnimations(5));
}

namespace {
struct Popup {
    struct State : view::ViewState {
        view::State<bool> shown{this, false};
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        return ZStack({
            Rectangle().fill(Color::white()),
            If(*state.shown, Rectangle().frame(100, 50).accessibilityIdentifier("card").transition(
                                 AnyTransition::move(Edge::bottom).combined(AnyTransition::opacity()))),
        });
    }
};
}  // namespace

TEST(AnimationTest, TransitionsPlayOnInsertionAndRemoval) {
    platform::core::ManualMainQueue::installNew();
    view::testing::Scene scene(Popup{}, {200, 200});
    scene.runUntilIdle();
    auto& state = scene.state<Popup>();

    view::withAnimation(Animation::linear(1), [&] { state.shown = true; });
    scene.runUntilIdle();
    ASSERT_TRUE(scene.findIdentifier("card"));
    EXPECT_DOUBLE_EQ(scene.frameOf(scene.findIdentifier("card")).minY(), 75 + 50);
    scene.advance(0.5);
    EXPECT_DOUBLE_EQ(scene.frameOf(scene.findIdentifier("card")).minY(), 75 + 25);
    scene.advance(0.5);
    EXPECT_DOUBLE_EQ(scene.frameOf(scene.findIdentifier("card")).minY(), 75);

    // Removal: the card stays, sliding out, until the transition ends; it takes no touches.
    view::withAnimation(Animation::linear(1), [&] { state.shown = false; });
    scene.runUntilIdle();
    scene.advance(0.5);
    ASSERT_TRUE(scene.findIdentifier("card"));
    EXPECT_DOUBLE_EQ(scene.frameOf(scene.findIdentifier("card")).minY(), 75 + 25);
    scene.advance(0.6);
    EXPECT_FALSE(scene.findIdentifier("card"));

    // Without an animation the view comes and goes at once.
    state.shown = true;
    scene.runUntilIdle();
    EXPECT_DOUBLE_EQ(scene.frameOf(scene.findIdentifier("card")).minY(), 75);
    state.shown = false;
    scene.runUntilIdle();
    EXPECT_FALSE(scene.findIdentifier("card"));
}

namespace {
// A level bar: its animatable data is the level.
struct LevelBar {
    double level = 0;
    platform::view::Path path(const view::Rect& r) const {
        platform::view::Path p;
        p.addRect({r.origin, {r.width() * level, r.height()}});
        return p;
    }
    std::vector<double> animatableData() const { return {level}; }
    void setAnimatableData(const std::vector<double>& v) { level = v.at(0); }
};
struct Gauge {
    struct State : view::ViewState {
        view::State<double> level{this, 0};
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        return VStack({Shape(LevelBar{*state.level})
                           .fill(Color::blue())
                           .frame(200, 20)
                           .animation(Animation::linear(1), *state.level),
                       Spacer()});
    }
};
}  // namespace

TEST(AnimationTest, CustomShapeDataAnimates) {
    platform::core::ManualMainQueue::installNew();
    view::testing::Scene scene(Gauge{}, {200, 100});
    scene.runUntilIdle();
    scene.state<Gauge>().level = 1;
    scene.runUntilIdle();
    scene.advance(0.5);
    EXPECT_TRUE(scene.graph().hitTest({80, 10}));    // 40 % along: filled
    EXPECT_FALSE(scene.graph().hitTest({120, 10}));  // 60 %: not yet
    scene.runAnimations();
    EXPECT_TRUE(scene.graph().hitTest({190, 10}));
}

namespace {
// Two pages; the second holds a wheel that turns for ever once it has appeared.
struct TurningWheelPager {
    struct State : view::ViewState {
        view::State<int> pageIndex{this, 0};
        view::State<double> degrees{this, 0};
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        View wheel = Rectangle()
                         .frame(4, 40)
                         .rotationEffect(Angle::degrees(*state.degrees))
                         .animation(Animation::linear(2).repeatForever(false), *state.degrees)
                         .onAppear([&state] { state.degrees = 360; });
        return TabView(state.pageIndex.binding(),
                       {Text(std::string("first")).tag(0), VStack({wheel, Spacer()}).tag(1)})
            .tabViewStyle(PageTabViewStyle(IndexDisplayMode::never));
    }
};
}  // namespace

TEST(AnimationTest, AnEndlessAnimationOnAPageOffScreenAsksForNoFrames) {
    platform::core::ManualMainQueue::installNew();
    view::testing::Scene scene(TurningWheelPager{}, {390, 800});
    scene.runUntilIdle();
    auto& state = scene.state<TurningWheelPager>();
    state.pageIndex = 1;
    scene.runUntilIdle();
    EXPECT_FALSE(scene.runAnimations(5)) << "the wheel turns while its page is shown";

    state.pageIndex = 0;
    scene.runUntilIdle();
    EXPECT_TRUE(scene.runAnimations(5));
    EXPECT_FALSE(scene.graph().isAnimating());
    scene.advance(1);  // a frame already due runs
    const int frames = scene.graph().frameCount();
    scene.advance(10);
    EXPECT_EQ(scene.graph().frameCount(), frames);

    // Shown again, it turns on from where the clock has brought it.
    state.pageIndex = 1;
    scene.runUntilIdle();
    EXPECT_FALSE(scene.runAnimations(5));
    EXPECT_TRUE(scene.graph().isAnimating());
}

namespace {
// A wheel that turns for ever, far down a scroll view.
struct TurningWheelBelow {
    struct State : view::ViewState {
        view::State<double> degrees{this, 0};
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        View wheel = Rectangle()
                         .frame(4, 40)
                         .rotationEffect(Angle::degrees(*state.degrees))
                         .animation(Animation::linear(2).repeatForever(false), *state.degrees)
                         .onAppear([&state] { state.degrees = 360; });
        return ScrollView(VStack({Rectangle().frame(100, 1500), wheel}));
    }
};
}  // namespace

TEST(AnimationTest, AnEndlessAnimationScrolledAwayAsksForFramesOnlyOnceScrolledTo) {
    platform::core::ManualMainQueue::installNew();
    view::testing::Scene scene(TurningWheelBelow{}, {390, 800});
    scene.runUntilIdle();
    EXPECT_TRUE(scene.runAnimations(5));
    scene.advance(1);  // a frame already due runs
    const int frames = scene.graph().frameCount();
    scene.advance(10);
    EXPECT_EQ(scene.graph().frameCount(), frames);

    const auto scrollViews = scene.findAll("ScrollView");
    ASSERT_EQ(scrollViews.size(), 1u);
    scene.setScrollOffset(scrollViews.front(), {0, 1000});
    scene.runUntilIdle();
    EXPECT_FALSE(scene.runAnimations(5)) << "the wheel turns once it is in the window";
}

namespace {
// A wave whose phase turns for ever, far down a scroll view, under a text that changes each
// second as a clock's does; the wave counts the times its outline is asked for.
struct CountedWave {
    double phase = 0;
    std::shared_ptr<int> outlines;
    platform::view::Path path(const view::Rect& r) const {
        ++*outlines;
        platform::view::Path p;
        p.addRect({r.origin, {r.width(), r.height() * (0.5 + std::sin(phase) / 4)}});
        return p;
    }
    std::vector<double> animatableData() const { return {phase}; }
    void setAnimatableData(const std::vector<double>& v) { phase = v.at(0); }
};
// What the window draws of a frame, from the pixels it keeps.
void drawFrame(view::testing::Scene& scene) {
    static cairo_surface_t* window = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 390, 800);
    cairo_t* cr = cairo_create(window);
    scene.graph().drawFrame(cr, 1);
    cairo_destroy(cr);
}
// A text of its own that changes each second, as a clock's does.
struct Ticker {
    struct State : view::ViewState {
        view::State<int> seconds{this, 0};
    };
    view::View body(State& state, view::Context&) const { return view::Text(std::to_string(*state.seconds)); }
};
struct TickerAboveAWave {
    std::shared_ptr<int> outlines;
    struct State : view::ViewState {
        view::State<double> phase{this, 0};
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        View wave = Shape(CountedWave{*state.phase, outlines})
                        .fill(Color::blue())
                        .frame(100, 40)
                        .animation(Animation::linear(2).repeatForever(false), *state.phase)
                        .onAppear([&state] { state.phase = 6.28; });
        return ScrollView(VStack({Ticker{}, Rectangle().frame(100, 1500), std::move(wave)}));
    }
};
}  // namespace

TEST(AnimationTest, AnEndlessAnimationScrolledAwayIsNeitherLaidOutNorDrawnInOtherFrames) {
    platform::core::ManualMainQueue::installNew();
    auto outlines = std::make_shared<int>(0);
    view::testing::Scene scene(TickerAboveAWave{outlines}, {390, 800});
    scene.runUntilIdle();
    drawFrame(scene);
    EXPECT_TRUE(scene.runAnimations(5));
    auto& ticker = scene.state<Ticker>();
    const int before = *outlines;
    for (int second = 1; second <= 3; ++second) {
        ticker.seconds = second;
        scene.runUntilIdle();
        drawFrame(scene);
        ASSERT_TRUE(scene.findText(std::to_string(second)));
    }
    EXPECT_EQ(*outlines, before) << "the wave out of sight was measured or drawn again with the text";

    // Scrolled to, it turns again, drawn in each frame.
    scene.setScrollOffset(scene.findAll("ScrollView").front(), {0, 1000});
    scene.runUntilIdle();
    drawFrame(scene);
    const int shown = *outlines;
    scene.advance(0.5);
    drawFrame(scene);
    EXPECT_GT(*outlines, shown);
}
