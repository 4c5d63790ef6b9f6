// Retained drawing: frames drawn from the kept pixels of the window and from components kept
// in surfaces look like frames drawn from scratch, and draw anew exactly what changed.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Pixels.h"
#include "platform/view/RasterCache.h"
#include "platform/view/RetainedDrawing.h"
#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"

using namespace platform::view;
using platform::observe::ObservableObject;
using platform::observe::Published;
using platform::view::testing::Scene;

namespace {

constexpr double kScale = 2;

Pixels retainedFrame(const ViewGraph& graph, std::vector<Rect>* drawnAnew = nullptr) {
    return windowFrame(graph, kScale, drawnAnew);
}

// The frame drawn in full, components drawn from their kept surfaces where they have them.
Pixels keptDrawing(const ViewGraph& graph) {
    return Pixels(graph, kScale);
}

// The frame drawn from scratch: no kept surface, no cached raster.
Pixels directDrawing(const ViewGraph& graph) {
    auto& retained = graph.retainedDrawing();
    retained.setKeepsSurfaces(false);
    RasterCache::shared().setEnabled(false);
    Pixels pixels(graph, kScale);
    RasterCache::shared().setEnabled(true);
    retained.setKeepsSurfaces(true);
    return pixels;
}

// Anti-aliasing noise: a level here and there (rounding of coverage and of compositing), never
// a moved edge, a stale pixel or another colour.
void expectAlike(const Pixels& retained, const Pixels& direct, const std::string& when) {
    const auto d = difference(retained, direct, 1);
    EXPECT_LE(d.largest, 3) << when;
    EXPECT_LT(d.shareBeyond, 0.001) << when;
}

Rect unionOf(const std::vector<Rect>& rects) {
    Rect all = rects.front();
    for (const auto& r : rects) all = all.united(r);
    return all;
}

class Readings : public ObservableObject {
  public:
    Published<bool> warm{this, false};
    Published<double> scale{this, 1};
    Published<double> shift{this, 0};
};

// An instrument card: a kept component with state, text, a symbol, a gradient ring, a shadow.
struct Card {
    int index = 0;
    bool operator==(const Card&) const = default;

    struct State : ViewState {
        platform::view::State<int> value{this, 10};
        explicit State(const Card& card) { value = 10 + card.index * 7; }
    };
    View body(State& state, Context&) const {
        return ZStack(
                   {RoundedRectangle(12, RoundedCornerStyle::continuous)
                        .fill(Color(0x3B4B53))
                        .shadow(Color::black().opacity(0.3), 4, 0, 2),
                    VStack({HStack({Image::systemName(index % 2 ? "sun.max.fill" : "gearshape.fill"),
                                    Text("Card " + std::to_string(index)).font(Font::footnote()).bold(),
                                    Spacer()})
                                .padding(10),
                            ZStack({Circle().stroke(ShapeStyle::foreground(), 6).opacity(0.25),
                                    Circle()
                                        .trim(0, *state.value / 40.0)
                                        .stroke(LinearGradient{Gradient{Color::cyan(), Color::yellow(),
                                                                        Color::red()}},
                                                StrokeStyle{6, LineCap::round})})
                                .frame(60, 60),
                            Text(std::to_string(*state.value) + "°").font(Font::title3()).bold(), Spacer()})})
            .frame(170, 170);
    }
};

// The card showing "Card <index>".
const Node* cardNode(const Scene& scene, int index) {
    const Node* node = scene.findText("Card " + std::to_string(index));
    while (node && !showsComponent<Card>(*node)) node = node->parent();
    return node;
}

// The dashboard: four cards on a blurred band, in the readings' colour.
struct Dashboard {
    std::shared_ptr<Readings> readings;
    View body(Context& context) const {
        auto& r = context.observe(readings);
        return ZStack({Capsule().fill(Color::orange()).frame(300, 40).blur(6),
                       VStack(alignment::center, 12,
                              {HStack(alignment::center, 12, {Card{0}, Card{1}}),
                               HStack(alignment::center, 12, {Card{2}, Card{3}})})})
            .foregroundColor(*r.warm ? Color::orange() : Color::white())
            .scaleEffect(*r.scale)
            .offset(*r.shift, 0)
            .padding(12);
    }
};

class RetainedDrawingTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::core::ManualMainQueue::installNew(); }
    std::shared_ptr<Readings> readings = std::make_shared<Readings>();
};

TEST_F(RetainedDrawingTest, KeptDrawingLooksLikeDrawingFromScratch) {
    Scene scene(Dashboard{readings}, {393, 400});
    scene.runUntilIdle();
    expectAlike(retainedFrame(scene.graph()), directDrawing(scene.graph()), "first frame");
    keptDrawing(scene.graph());
    expectAlike(keptDrawing(scene.graph()), directDrawing(scene.graph()), "kept");
    EXPECT_EQ(scene.graph().retainedDrawing().keptCount(), 4u) << "each card is kept";

    // Each change, in the window's frame and in full, with the cards kept where they can be.
    auto check = [&](const std::string& when) {
        scene.runUntilIdle();
        const Pixels direct = directDrawing(scene.graph());
        expectAlike(retainedFrame(scene.graph()), direct, when + ", in the window");
        expectAlike(keptDrawing(scene.graph()), direct, when);
        expectAlike(keptDrawing(scene.graph()), direct, when + ", kept again");
    };
    scene.state<Card>(cardNode(scene, 1)).value = 33;
    check("one card's state changed");
    readings->warm = true;
    check("the colour changed");
    readings->shift = 3.25;
    check("moved by a fraction of a pixel");
    readings->scale = 0.9;
    check("scaled");
}

TEST_F(RetainedDrawingTest, AKeptCardIsDrawnAnewWhenItsStateChanges) {
    Scene scene(Dashboard{readings}, {393, 400});
    scene.runUntilIdle();
    retainedFrame(scene.graph());
    for (int i = 0; i < 2; ++i) keptDrawing(scene.graph());
    const Node* card = cardNode(scene, 0);
    ASSERT_TRUE(card->drawing().kept);
    const Pixels before = retainedFrame(scene.graph());

    scene.state<Card>(card).value = 38;
    scene.runUntilIdle();
    std::vector<Rect> drawn;
    const Pixels after = retainedFrame(scene.graph(), &drawn);
    ASSERT_FALSE(drawn.empty());
    const Rect around = card->frame().insetBy(-12, -12);
    EXPECT_TRUE(around.united(unionOf(drawn)) == around) << "only the card is drawn anew";
    EXPECT_GT(difference(before, after).shareBeyond, 0.0005) << "the ring and the value changed";
    expectAlike(after, directDrawing(scene.graph()), "after the change");
    expectAlike(keptDrawing(scene.graph()), directDrawing(scene.graph()), "in full");
    EXPECT_TRUE(scene.findText("38°"));
}

TEST_F(RetainedDrawingTest, AKeptCardIsDrawnAnewWhenItsEnvironmentChanges) {
    Scene scene(Dashboard{readings}, {393, 400});
    scene.runUntilIdle();
    for (int i = 0; i < 2; ++i) keptDrawing(scene.graph());
    const Node* card = cardNode(scene, 0);
    ASSERT_TRUE(card->drawing().kept);
    const int renders = card->renderCount();

    readings->warm = true;  // the cards' inputs are equal; their foreground is not
    scene.runUntilIdle();
    EXPECT_EQ(card->renderCount(), renders + 1) << "a new environment runs the body again";
    const Pixels pixels = keptDrawing(scene.graph());
    expectAlike(pixels, directDrawing(scene.graph()), "in the new colour");
    const Rect title = scene.findText("Card 0")->frame();
    bool orange = false;
    for (double x = title.minX(); x < title.maxX() && !orange; x += 0.5)
        orange = near(pixels.at(x, title.midY()), 255, 149, 0, 40);
    EXPECT_TRUE(orange) << "the title is drawn in the new colour";
}

TEST_F(RetainedDrawingTest, AKeptCardIsDrawnAnewWhenAnAncestorsTransformChanges) {
    Scene scene(Dashboard{readings}, {393, 400});
    scene.runUntilIdle();
    for (int i = 0; i < 2; ++i) keptDrawing(scene.graph());
    const Node* card = cardNode(scene, 0);
    ASSERT_TRUE(card->drawing().kept);

    readings->scale = 0.8;
    scene.runUntilIdle();
    expectAlike(keptDrawing(scene.graph()), directDrawing(scene.graph()), "scaled");
    expectAlike(keptDrawing(scene.graph()), directDrawing(scene.graph()), "scaled, kept");

    // Moved by whole pixels, the kept drawing is copied to where it now goes.
    readings->scale = 1;
    scene.runUntilIdle();
    for (int i = 0; i < 2; ++i) keptDrawing(scene.graph());
    ASSERT_TRUE(card->drawing().kept);
    const cairo_surface_t* kept = card->drawing().kept->surface;
    readings->shift = 1.5;  // three pixels at scale 2
    scene.runUntilIdle();
    expectAlike(keptDrawing(scene.graph()), directDrawing(scene.graph()), "moved by whole pixels");
    ASSERT_TRUE(card->drawing().kept);
    EXPECT_EQ(card->drawing().kept->surface, kept);
}

// The window asks whether anything is to be drawn before it draws. A card that changes in every
// frame it is drawn in (a clock's seconds) is drawn directly each time, never copied into a kept
// surface that its next change throws away; the cards around it stay kept.
TEST_F(RetainedDrawingTest, ACardThatChangesInEveryFrameIsNotKept) {
    Scene scene(Dashboard{readings}, {393, 400});
    scene.runUntilIdle();
    auto& graph = scene.graph();
    graph.needsDrawing();
    retainedFrame(graph);
    for (int i = 0; i < 2; ++i) keptDrawing(graph);  // placed, then kept
    const Node* card = cardNode(scene, 0);
    ASSERT_TRUE(card->drawing().kept);
    for (int second = 1; second <= 3; ++second) {
        scene.state<Card>(card).value = 10 + second;
        scene.runUntilIdle();
        ASSERT_TRUE(graph.needsDrawing()) << "second " << second;
        const Pixels pixels = retainedFrame(graph);
        EXPECT_FALSE(card->drawing().kept) << "second " << second;
        EXPECT_TRUE(cardNode(scene, 1)->drawing().kept) << "second " << second;
        expectAlike(pixels, directDrawing(graph), "second " + std::to_string(second));
    }

    // Once it holds still through a frame it is drawn in, it is kept again.
    readings->warm = true;
    scene.runUntilIdle();
    graph.needsDrawing();
    retainedFrame(graph);
    EXPECT_FALSE(card->drawing().kept);
    readings->shift = 1;  // whole pixels: the cards are drawn again at the same phase
    scene.runUntilIdle();
    graph.needsDrawing();
    retainedFrame(graph);
    EXPECT_TRUE(card->drawing().kept);
}

TEST_F(RetainedDrawingTest, AFrameWhereNothingChangedDrawsNothingAnew) {
    auto cards = [](int second) {
        return ScrollView(HStack(alignment::center, 12, {Card{0}, Card{second}}).padding(12));
    };
    Scene scene(cards(1), {393, 300});
    scene.runUntilIdle();
    retainedFrame(scene.graph());

    scene.graph().setRoot(cards(1));  // described anew, the same values
    scene.runUntilIdle();
    std::vector<Rect> drawn;
    const Pixels steady = retainedFrame(scene.graph(), &drawn);
    EXPECT_TRUE(drawn.empty());
    expectAlike(steady, directDrawing(scene.graph()), "steady");

    scene.graph().setRoot(cards(5));  // the second card is another
    scene.runUntilIdle();
    const Pixels changed = retainedFrame(scene.graph(), &drawn);
    ASSERT_FALSE(drawn.empty());
    const Rect second = cardNode(scene, 5)->frame();
    EXPECT_GE(unionOf(drawn).minX(), second.minX() - 12) << "the first card stays as it was";
    expectAlike(changed, directDrawing(scene.graph()), "changed");
}

TEST_F(RetainedDrawingTest, AScrollDrawsTheScrollViewAnewFromItsKeptCards) {
    Scene scene(
        VStack(alignment::center, 0,
               {Text("Above"), ScrollView(VStack(alignment::center, 12,
                                                 {HStack({Card{0}, Card{1}}), HStack({Card{2}, Card{3}})}))
                                   .frame(393, 250)}),
        {393, 300});
    scene.runUntilIdle();
    retainedFrame(scene.graph());
    for (int i = 0; i < 2; ++i) keptDrawing(scene.graph());
    const Node* card = cardNode(scene, 0);
    ASSERT_TRUE(card->drawing().kept);
    const cairo_surface_t* kept = card->drawing().kept->surface;

    const Node* scroll = scene.find("ScrollView");
    scene.setScrollOffset(scroll, {0, 40.5});  // 81 pixels: the cards stay on the pixel grid
    std::vector<Rect> drawn;
    const Pixels pixels = retainedFrame(scene.graph(), &drawn);
    ASSERT_FALSE(drawn.empty());
    const Rect viewport = scroll->frame().insetBy(-1, -1);
    EXPECT_TRUE(viewport.united(unionOf(drawn)) == viewport) << "only the scroll view is drawn anew";
    expectAlike(pixels, directDrawing(scene.graph()), "scrolled");
    ASSERT_TRUE(card->drawing().kept);
    EXPECT_EQ(card->drawing().kept->surface, kept) << "copied to where it moved";
}

// Rows of cards in a scroll view under a title; the second card and the number of rows vary.
View scrollingPage(int second = 1, int rows = 3, std::function<View(View)> around = {}) {
    std::vector<View> lines;
    for (int row = 0; row < rows; ++row)
        lines.push_back(HStack({Card{2 * row}, Card{row == 0 ? second : 2 * row + 1}}));
    View scroll = ScrollView(VStack(alignment::center, 12, lines)).frame(393, 250);
    return VStack(alignment::center, 0, {Text("Above"), around ? around(scroll) : scroll});
}

double areaOf(const std::vector<Rect>& rects) {
    double area = 0;
    for (const auto& r : rects) area += r.width() * r.height();
    return area;
}

TEST_F(RetainedDrawingTest, AScrollMovesTheWindowsPixelsAndPaintsOnlyWhatComesIntoView) {
    Scene scene(scrollingPage(), {393, 300});
    scene.runUntilIdle();
    retainedFrame(scene.graph());
    const Node* scroll = scene.find("ScrollView");
    const Rect viewport = scroll->frame();
    struct Move {
        double to;
        std::optional<double> measuredAt;  // a move measured without a frame first
        const char* what;
    };
    for (const auto& move :
         {Move{40, {}, "down 40 points"}, Move{40.5, {}, "half a point: drawn at the next whole one"},
          Move{12.5, {}, "back up"}, Move{90, 30.0, "two moves in one frame"}, Move{0, {}, "to the top"}}) {
        const double from = scrollOffsetOf(*scroll).y;
        if (move.measuredAt) {
            scene.setScrollOffset(scroll, {0, *move.measuredAt});
            EXPECT_TRUE(scene.graph().needsDrawing());
        }
        scene.setScrollOffset(scroll, {0, move.to});
        std::vector<Rect> drawn;
        const Pixels pixels = retainedFrame(scene.graph(), &drawn);
        EXPECT_EQ(scene.graph().retainedDrawing().lastScroll(), ScrollShift::shifted) << move.what;
        expectAlike(pixels, directDrawing(scene.graph()), move.what);
        EXPECT_GE(areaOf(drawn), viewport.width() * viewport.height() - 1)
            << move.what << ": all of it changed";
        // What came into view, the indicator's column and the frame's edges inside a point.
        const double painted = areaOf(scene.graph().retainedDrawing().paintedAnew());
        EXPECT_LE(painted, (std::abs(move.to - from) + 3) * viewport.width() + 6 * viewport.height())
            << move.what;
    }
}

TEST_F(RetainedDrawingTest, AFingerScrollingShowsTheIndicatorOverTheMovedPixelsAndLiftingTakesItAway) {
    Scene scene(scrollingPage(), {393, 300});
    scene.runUntilIdle();
    retainedFrame(scene.graph());
    const Rect viewport = scene.find("ScrollView")->frame();
    Point finger{viewport.midX(), viewport.maxY() - 20};
    scene.pointer().down(finger);
    for (int step = 0; step < 4; ++step) {
        finger.y -= 30;
        scene.pointer().move(finger);
        scene.runUntilIdle();
        const Pixels pixels = retainedFrame(scene.graph());
        EXPECT_EQ(scene.graph().retainedDrawing().lastScroll(), ScrollShift::shifted) << "step " << step;
        expectAlike(pixels, directDrawing(scene.graph()), "dragging, step " + std::to_string(step));
    }
    scene.pointer().up(finger);
    scene.runUntilIdle();
    const Pixels lifted = retainedFrame(scene.graph());
    EXPECT_EQ(scene.graph().retainedDrawing().lastScroll(), ScrollShift::shifted) << "lifted";
    expectAlike(lifted, directDrawing(scene.graph()), "lifted");
}

TEST_F(RetainedDrawingTest, AScrollUnderOrOverOtherViewsLeavesThemInPlace) {
    struct Case {
        const char* what;
        std::function<View(View)> around;
        ScrollShift drawn;
    };
    const Case cases[] = {
        {"a badge over it",
         [](View scroll) {
             return scroll.overlay(Text("Badge").padding(4).background(Color::red()), alignment::topTrailing);
         },
         ScrollShift::shifted},
        {"a gradient under it",
         [](View scroll) {
             return scroll.background(
                 Rectangle().fill(LinearGradient{Gradient{Color::cyan(), Color::yellow(), Color::red()}}));
         },
         ScrollShift::coveredHalf},
        {"a sibling over it",
         [](View scroll) {
             return ZStack({scroll, Circle().fill(Color::green()).frame(40, 40)});
         },
         ScrollShift::shifted},
        {"half seen through", [](View scroll) { return scroll.opacity(0.5); }, ScrollShift::effectAbove},
    };
    for (const auto& c : cases) {
        Scene scene(scrollingPage(1, 3, c.around), {393, 300});
        scene.runUntilIdle();
        retainedFrame(scene.graph());
        scene.setScrollOffset(scene.find("ScrollView"), {0, 40});
        const Pixels pixels = retainedFrame(scene.graph());
        EXPECT_EQ(scene.graph().retainedDrawing().lastScroll(), c.drawn) << c.what;
        expectAlike(pixels, directDrawing(scene.graph()), c.what);
    }
}

// The window keeps no pixels past its edges: a scroll view reaching past them is drawn anew as it
// scrolls, or what comes in from beyond an edge would show what was there before.
TEST_F(RetainedDrawingTest, AScrollViewReachingPastTheWindowsEdgesIsDrawnAnewAsItScrolls) {
    std::vector<View> chips;
    for (int i = 0; i < 12; ++i)
        chips.push_back(Text("chip " + std::to_string(i))
                            .frame(80, 120)
                            .background(i % 2 ? Color::orange() : Color::cyan()));
    struct Case {
        const char* what;
        View page;
        Size window;
        std::vector<Point> offsets;
    };
    const Case cases[] = {
        {"taller than the window: rows come in from below the bottom edge, then from above the top",
         scrollingPage(),
         {393, 200},
         {{0, 40}, {0, 80}, {0, 10}}},
        {"wider than the window: chips come in from past the trailing edge, then the leading",
         ScrollView(ScrollAxes::horizontal, false, HStack(alignment::center, 0, chips)).frame(500, 120),
         {393, 300},
         {{40, 0}, {120, 0}, {20, 0}}},
    };
    for (const auto& c : cases) {
        Scene scene(c.page, c.window);
        scene.runUntilIdle();
        retainedFrame(scene.graph());
        const Node* scroll = scene.find("ScrollView");
        const Rect frame = scroll->frame();
        ASSERT_TRUE(frame.minX() < 0 || frame.minY() < 0) << c.what;
        ASSERT_TRUE(frame.maxX() > c.window.width || frame.maxY() > c.window.height) << c.what;
        for (const Point offset : c.offsets) {
            scene.setScrollOffset(scroll, offset);
            const std::string when = std::string(c.what) + ", at " + std::to_string(int(offset.x)) + "," +
                                     std::to_string(int(offset.y));
            ASSERT_EQ(scrollOffsetOf(*scroll), offset) << when;
            const Pixels pixels = retainedFrame(scene.graph());
            EXPECT_EQ(scene.graph().retainedDrawing().lastScroll(), ScrollShift::pastTheWindowsEdges) << when;
            expectAlike(pixels, directDrawing(scene.graph()), when);
        }
    }
}

TEST_F(RetainedDrawingTest, AScrollInTheFrameWhereTheContentChangesShowsTheNewContent) {
    struct Case {
        const char* what;
        int second, rows;
        ScrollShift drawn;
    };
    for (const auto& c : {Case{"a card described anew", 7, 3, ScrollShift::shifted},
                          Case{"a row gone", 1, 2, ScrollShift::contentChanged},
                          Case{"a row more", 1, 4, ScrollShift::contentChanged}}) {
        Scene scene(scrollingPage(), {393, 300});
        scene.runUntilIdle();
        retainedFrame(scene.graph());
        for (int i = 0; i < 2; ++i) keptDrawing(scene.graph());
        scene.graph().setRoot(scrollingPage(c.second, c.rows));
        scene.setScrollOffset(scene.find("ScrollView"), {0, 40});
        const Pixels pixels = retainedFrame(scene.graph());
        EXPECT_EQ(scene.graph().retainedDrawing().lastScroll(), c.drawn) << c.what;
        expectAlike(pixels, directDrawing(scene.graph()), c.what);
    }
}

TEST_F(RetainedDrawingTest, UnderACurvedClipCardsAreDrawnDirectly) {
    Scene scene(HStack({Card{0}, View(Card{1}).cornerRadius(24)}).padding(12), {393, 400});
    scene.runUntilIdle();
    for (int i = 0; i < 2; ++i) keptDrawing(scene.graph());
    EXPECT_TRUE(cardNode(scene, 0)->drawing().kept);
    EXPECT_FALSE(cardNode(scene, 1)->drawing().kept) << "its corners are cut as it is drawn";
    EXPECT_EQ(difference(keptDrawing(scene.graph()), directDrawing(scene.graph()), 1).shareBeyond, 0);
}

struct SheetHost {
    struct State : ViewState {
        platform::view::State<bool> shown{this, false};
        explicit State(const SheetHost&) {}
    };
    View body(State& state, Context&) const {
        // Moved down, with the sheet it presents: the sheet is drawn over the window all the same.
        return VStack({Card{0}, Text("Below")})
            .sheet(state.shown.binding(),
                   [] {
                       return View(VStack({Text(std::string("In the sheet")), Card{7}}));
                   })
            .offset(0, 40);
    }
};

TEST_F(RetainedDrawingTest, ASheetIsDrawnOverTheWindowAsItComesAndGoes) {
    Scene scene(SheetHost{}, {393, 600});
    scene.runUntilIdle();
    retainedFrame(scene.graph());
    withAnimation(Animation::easeOut(0.3), [&] { scene.state<SheetHost>().shown = true; });
    scene.runUntilIdle();
    for (int frame = 0; frame < 25 && scene.graph().isAnimating(); ++frame) {
        expectAlike(retainedFrame(scene.graph()), directDrawing(scene.graph()),
                    "coming " + std::to_string(frame));
        scene.advance(1.0 / 60);
    }
    scene.runAnimations();
    expectAlike(retainedFrame(scene.graph()), directDrawing(scene.graph()), "shown");
    ASSERT_TRUE(scene.findText("In the sheet"));
    scene.state<SheetHost>().shown = false;
    scene.runAnimations();
    scene.runUntilIdle();
    expectAlike(retainedFrame(scene.graph()), directDrawing(scene.graph()), "gone");
    EXPECT_FALSE(scene.findText("In the sheet"));
}

// A widget that would sit behind the window's drawing (a looping clip), and a host that takes
// it; neither touches a real widget.
class BackgroundWidget final : public NativeWidget {
  public:
    GtkWidget* widget() override { return reinterpret_cast<GtkWidget*>(&token_); }
    std::string placeholderLabel() const override { return "clip"; }
    bool isBackground() const override { return true; }

  private:
    int token_ = 0;
};
class RecordingHost final : public NativeWidgetHost {
  public:
    void attach(GtkWidget*, bool) override {}
    void place(GtkWidget*, const Rect& frame) override { frames.push_back(frame); }
    void detach(GtkWidget*) override {}
    std::vector<Rect> frames;
};

struct ClipPanel {
    std::shared_ptr<BackgroundWidget> clip;
    bool operator==(const ClipPanel&) const = default;
    struct State : ViewState {
        platform::view::State<double> x{this, 0};
        explicit State(const ClipPanel&) {}
    };
    View body(State& state, Context&) const {
        return ZStack(alignment::topLeading, {Rectangle().fill(Color::orange()).frame(300, 120),
                                              NativeView(clip).frame(100, 80).offset(*state.x, 20)});
    }
};

TEST_F(RetainedDrawingTest, ANativeViewBehindTheDrawingIsAHoleThatMovesWithIt) {
    RecordingHost host;
    auto clip = std::make_shared<BackgroundWidget>();
    Scene scene(View(VStack(alignment::leading, 0, {Card{0}, ClipPanel{clip}}))
                    .environment([&host](EnvironmentValues& e) { e.set<NativeWidgetHostKey>(&host); }),
                {393, 400});
    scene.runUntilIdle();
    retainedFrame(scene.graph());
    for (int i = 0; i < 2; ++i) keptDrawing(scene.graph());
    EXPECT_TRUE(cardNode(scene, 0)->drawing().kept);
    const Node* panel = scene.find<ClipPanel>();
    EXPECT_FALSE(panel->drawing().kept) << "a kept surface could not cut the hole";

    const Rect before = scene.find("NativeView")->visualFrame();
    const Pixels shown = retainedFrame(scene.graph());
    EXPECT_EQ(shown.at(before.midX(), before.midY()).a, 0) << "the clip shows through";
    EXPECT_EQ(shown.at(before.maxX() + 20, before.midY()).a, 255);

    scene.state<ClipPanel>().x = 150;
    scene.runUntilIdle();
    std::vector<Rect> drawn;
    const Pixels moved = retainedFrame(scene.graph(), &drawn);
    const Rect after = scene.find("NativeView")->visualFrame();
    ASSERT_FALSE(drawn.empty());
    const Rect places = before.united(after).insetBy(-4, -4);
    EXPECT_TRUE(places.united(unionOf(drawn)) == places) << "only where it was and where it is";
    EXPECT_EQ(moved.at(after.midX(), after.midY()).a, 0);
    EXPECT_EQ(moved.at(before.minX() + 10, before.midY()).a, 255) << "its old place is filled again";
    expectAlike(moved, directDrawing(scene.graph()), "moved");
    // The widget itself is where its hole is: offset with it.
    ASSERT_FALSE(host.frames.empty());
    EXPECT_EQ(host.frames.back(), after);
}

struct Mover {
    struct State : ViewState {
        platform::view::State<double> x{this, 0};
        explicit State(const Mover&) {}
    };
    View body(State& state, Context&) const {
        return VStack(alignment::leading, 0,
                      {Circle().fill(Color::blue()).frame(20, 20).offset(*state.x, 0), Spacer(),
                       Rectangle().fill(Color::green()).frame(100, 100)});
    }
};

TEST_F(RetainedDrawingTest, AnAnimationDrawsAnewInEveryFrameItRunsAndOnlyWhereItMoves) {
    Scene scene(Mover{}, {300, 300});
    scene.runUntilIdle();
    retainedFrame(scene.graph());
    withAnimation(Animation::linear(0.5), [&] { scene.state<Mover>().x = 200; });
    scene.runUntilIdle();

    const Rect start = scene.find("Circle")->frame();
    const Rect path = start.united(start.offsetBy(200, 0)).insetBy(-8, -8);  // its way, with margins
    int frames = 0;
    while (scene.graph().isAnimating() && frames < 100) {
        std::vector<Rect> drawn;
        const Pixels pixels = retainedFrame(scene.graph(), &drawn);
        ASSERT_FALSE(drawn.empty()) << "frame " << frames;
        EXPECT_TRUE(path.united(unionOf(drawn)) == path) << "frame " << frames;
        expectAlike(pixels, directDrawing(scene.graph()), "frame " + std::to_string(frames));
        scene.advance(1.0 / 60);
        ++frames;
    }
    EXPECT_GE(frames, 29);
    std::vector<Rect> drawn;
    retainedFrame(scene.graph(), &drawn);
    EXPECT_FALSE(drawn.empty()) << "the last step, to where it ends";
    retainedFrame(scene.graph(), &drawn);
    EXPECT_TRUE(drawn.empty()) << "at rest, nothing more";
}

// Eight cards that come to rest together are kept over the next frames, at most
// `kMadePerFrame` bytes of them anew in a frame, and look the same all the while.
TEST_F(RetainedDrawingTest, AFrameKeepsOnlySoManyBytesOfCardsAnew) {
    Scene scene(VStack(alignment::center, 12,
                       {HStack({Card{0}, Card{1}}), HStack({Card{2}, Card{3}}), HStack({Card{4}, Card{5}}),
                        HStack({Card{6}, Card{7}})}),
                {393, 760});
    scene.runUntilIdle();
    auto& retained = scene.graph().retainedDrawing();
    retainedFrame(scene.graph());
    std::size_t before = retained.keptBytes();
    int frames = 0;
    while (retained.keptCount() < 8 && frames < 20) {
        expectAlike(keptDrawing(scene.graph()), directDrawing(scene.graph()),
                    "frame " + std::to_string(frames) + " keeping cards");
        ++frames;
        EXPECT_LE(retained.keptBytes() - before, RetainedDrawing::kMadePerFrame) << "frame " << frames;
        EXPECT_GT(retained.keptBytes(), before) << "frame " << frames << " kept none";
        before = retained.keptBytes();
    }
    EXPECT_EQ(retained.keptCount(), 8u);
    EXPECT_GT(frames, 1) << "all kept in one frame";
}

TEST_F(RetainedDrawingTest, SurfacesKeepToTheirLimit) {
    Scene scene(Dashboard{readings}, {393, 400});
    scene.runUntilIdle();
    auto& retained = scene.graph().retainedDrawing();
    // Placed, then kept over two frames (a frame keeps only so many bytes anew).
    for (int i = 0; i < 3; ++i) keptDrawing(scene.graph());
    ASSERT_EQ(retained.keptCount(), 4u);
    const std::size_t card = retained.keptBytes() / 4;
    retained.setKeptLimit(card * 2 + card / 2);  // room for two cards
    scene.state<Card>(cardNode(scene, 0)).value = 1;
    scene.state<Card>(cardNode(scene, 3)).value = 1;
    scene.runUntilIdle();
    for (int i = 0; i < 3; ++i) keptDrawing(scene.graph());
    EXPECT_EQ(retained.keptCount(), 2u);
    EXPECT_LE(retained.keptBytes(), card * 2 + card / 2);
    expectAlike(keptDrawing(scene.graph()), directDrawing(scene.graph()), "two kept, two drawn");
}

}  // namespace
