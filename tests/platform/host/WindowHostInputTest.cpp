// The window host under real X input (XTest, on the test program's own Xvfb display): the wheel,
// the touchpad's scrolling, drags over buttons, drag and drop, and frames that follow every change.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/GLibMainQueue.h"
#include "platform/host/WindowHost.h"
#include "platform/view/RetainedDrawing.h"
#include "platform/view/Views.h"
#include "support/ScrollViewIn.h"
#include "support/WindowDriver.h"

namespace view = platform::view;
using namespace platform::view;
using platform::host::WindowHost;
using testing_support::scrollViewIn;
using testing_support::WindowDriver;

namespace {

class WindowHostInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(WindowDriver::realInputReady());
        platform::core::MainQueue::install(std::make_shared<platform::core::GLibMainQueue>());
    }
    // Opens `root` in a window and waits for its first frame.
    void open(View root) {
        host = std::make_unique<WindowHost>(std::move(root));
        host->show();
        window = std::make_unique<WindowDriver>(*host);
        ASSERT_TRUE(window->ready());
        ASSERT_TRUE(
            window->runUntil([&] { return host->framesDrawn() > 0 && !host->graph().needsUpdate(); }));
    }
    void TearDown() override {
        window.reset();
        if (host) host->close();
        host.reset();
    }
    const Node* identified(const std::string& identifier) const {
        return window->shownIdentifier(identifier);
    }

    std::unique_ptr<WindowHost> host;
    std::unique_ptr<WindowDriver> window;
};

// A page of 40 rows 50 high, every other one a button, under a strip of 12 chips 80 wide.
View rowsPage(int* taps) {
    std::vector<int> chips, rows;
    for (int i = 0; i < 12; ++i) chips.push_back(i);
    for (int i = 0; i < 40; ++i) rows.push_back(i);
    return ScrollView(
               VStack(alignment::leading, 0,
                      {ScrollView(ScrollAxes::horizontal, false,
                                  HStack(alignment::center, 0,
                                         {ForEach(chips,
                                                  [](int i) {
                                                      return Text("chip " + std::to_string(i)).frame(80, 44);
                                                  })}))
                           .accessibilityIdentifier("strip"),
                       ForEach(rows,
                               [taps](int i) {
                                   View row = Text("row " + std::to_string(i))
                                                  .frame({.maxWidth = infinity})
                                                  .frame(std::nullopt, 50);
                                   if (i % 2) return View(Button([taps] { ++*taps; }, row));
                                   return row;
                               })}))
        .accessibilityIdentifier("page");
}

TEST_F(WindowHostInputTest, TheWheelScrollsTheViewUnderThePointerAndShiftOrTheSidewaysWheelTheStrip) {
    int taps = 0;
    open(rowsPage(&taps));
    const Node* page = scrollViewIn(identified("page"));
    const Node* strip = scrollViewIn(identified("strip"));
    ASSERT_TRUE(page && strip);
    const double pageStep = scrolling::wheelStep(page->frame().height());
    const double stripStep = scrolling::wheelStep(strip->frame().width());

    ASSERT_TRUE(window->wheel({200, 500}, 3));
    ASSERT_TRUE(window->runUntil([&] { return scrollOffsetOf(*page).y > 0; }));
    EXPECT_NEAR(scrollOffsetOf(*page).y, 3 * pageStep, 1e-6);
    ASSERT_TRUE(window->wheel({200, 500}, -1));
    EXPECT_NEAR(scrollOffsetOf(*page).y, 2 * pageStep, 1e-6);

    // Over the strip (moved up with the page), the plain wheel still scrolls the page.
    ASSERT_TRUE(window->wheel({200, 500}, -2));
    EXPECT_EQ(scrollOffsetOf(*page).y, 0);
    const Point over = strip->visualFrame().center();
    ASSERT_TRUE(window->wheel(over, 1));
    EXPECT_NEAR(scrollOffsetOf(*page).y, pageStep, 1e-6);
    EXPECT_EQ(scrollOffsetOf(*strip).x, 0);
    ASSERT_TRUE(window->wheel({200, 500}, -1));
    ASSERT_TRUE(window->shiftWheel(over, 2));
    EXPECT_NEAR(scrollOffsetOf(*strip).x, 2 * stripStep, 1e-6);
    ASSERT_TRUE(window->wheel(over, -1, true));
    EXPECT_NEAR(scrollOffsetOf(*strip).x, stripStep, 1e-6);
    EXPECT_EQ(scrollOffsetOf(*page).y, 0);

    // Each turn drew its frame: the window shows the rows where they now are.
    ASSERT_TRUE(window->wheel({200, 500}, 4));
    ASSERT_TRUE(
        window->runUntil([&] { return !host->graph().needsUpdate() && window->showsTheWholeTree(); }));
    EXPECT_EQ(taps, 0);
}

// The window keeps its pixels: a turn of the wheel moves them with the page and paints what comes
// into view, under a title and a badge that stay where they are.
TEST_F(WindowHostInputTest, EachTurnOfTheWheelMovesThePixelsOfThePageAndPaintsWhatComesIntoView) {
    int taps = 0;
    open(VStack(
        alignment::center, 0,
        {Text("Above the page"), rowsPage(&taps).overlay(Text("badge").padding(4).background(Color::yellow()),
                                                         alignment::topTrailing)}));
    const Node* page = scrollViewIn(identified("page"));
    ASSERT_TRUE(page);
    const double viewport = page->frame().width() * page->frame().height();
    for (int turn : {1, 1, 1, 2, -1, -3}) {
        const int before = host->framesDrawn();
        ASSERT_TRUE(window->wheel(page->visualFrame().center(), turn));
        ASSERT_TRUE(window->runUntil([&] {
            return host->framesDrawn() > before && !host->graph().needsUpdate() &&
                   window->showsTheWholeTree();
        })) << "turned "
            << turn;
        double painted = 0;
        for (const auto& r : host->graph().retainedDrawing().paintedAnew()) painted += r.width() * r.height();
        EXPECT_LT(painted, viewport * 0.5)
            << "turned " << turn << ": most of the page was moved, not painted";
    }
}

// Under Xvfb there is no touchpad: its points and its fingers' leaving go in where the window's
// scroll controller hands them over.
TEST_F(WindowHostInputTest, TheTouchpadScrollsByItsPointsAndCarriesOnToAFinalFrame) {
    int taps = 0;
    open(rowsPage(&taps));
    const Node* page = scrollViewIn(identified("page"));
    ASSERT_TRUE(window->pointerTo({200, 500}));
    EXPECT_TRUE(host->scrolled({0, 35}, ScrollUnit::points));
    EXPECT_TRUE(host->scrolled({2, 30}, ScrollUnit::points));
    EXPECT_NEAR(scrollOffsetOf(*page).y, 65, 1e-9);
    host->decelerate({0, 900});
    ASSERT_TRUE(window->runUntil([&] { return host->graph().isAnimating(); }));
    ASSERT_TRUE(window->runUntil([&] {
        return !host->graph().isAnimating() && !host->graph().needsUpdate() && window->showsTheWholeTree();
    }));
    EXPECT_GT(scrollOffsetOf(*page).y, 65 + 300);
}

// Three places that scroll up and down, side by side in a pager as the weather tab shows them;
// `chosen` gets every place the pager sets.
View placesPager(std::vector<int>* chosen, int* shown) {
    std::vector<View> pages;
    std::vector<int> rows;
    for (int i = 0; i < 40; ++i) rows.push_back(i);
    for (int p = 0; p < 3; ++p) {
        const std::string name = "place " + std::to_string(p);
        pages.push_back(ScrollView(VStack(alignment::leading, 0,
                                          {ForEach(rows,
                                                   [name](int i) {
                                                       return Text(name + " row " + std::to_string(i))
                                                           .frame({.maxWidth = infinity})
                                                           .frame(std::nullopt, 50);
                                                   })}))
                            .accessibilityIdentifier(name)
                            .tag(p));
    }
    Binding<int> selection([shown] { return *shown; },
                           [chosen, shown](int place) {
                               chosen->push_back(place);
                               *shown = place;
                           });
    return TabView(selection, pages).tabViewStyle(PageTabViewStyle());
}

TEST_F(WindowHostInputTest, TheSidewaysWheelShiftAndTheTouchpadTurnThePlacesOnePageAtATime) {
    std::vector<int> chosen;
    int shown = 0;
    open(placesPager(&chosen, &shown));
    const Point over{200, 400};
    // Settled: the place on show starts at the window's left edge, and the window shows it.
    auto settledOn = [&](int place) {
        return window->runUntil([&] {
            const Node* page = identified("place " + std::to_string(place));
            return page && std::abs(page->visualFrame().minX()) < 0.5 && !host->graph().isAnimating() &&
                   !host->graph().needsUpdate() && window->showsTheWholeTree();
        });
    };
    ASSERT_TRUE(window->wheel(over, 1, true));
    ASSERT_TRUE(settledOn(1));
    ASSERT_TRUE(window->shiftWheel(over, 1));
    ASSERT_TRUE(settledOn(2));
    ASSERT_TRUE(window->shiftWheel(over, -1));
    ASSERT_TRUE(settledOn(1));
    ASSERT_TRUE(window->wheel(over, -1, true));
    ASSERT_TRUE(settledOn(0));
    EXPECT_EQ(chosen, std::vector<int>({1, 2, 1, 0}));

    // The plain wheel scrolls the place on show.
    const Node* place = scrollViewIn(identified("place 0"));
    ASSERT_TRUE(place);
    ASSERT_TRUE(window->wheel(over, 2));
    EXPECT_NEAR(scrollOffsetOf(*place).y, 2 * scrolling::wheelStep(place->frame().height()), 1e-6);

    // Under Xvfb there is no touchpad: its points go in where the scroll controller hands them
    // over. Two thirds of a page, let go slowly: the next place.
    const double width = place->frame().width();
    EXPECT_TRUE(host->scrolled({width / 3, 0}, ScrollUnit::points));
    EXPECT_TRUE(host->scrolled({width / 3, 4}, ScrollUnit::points));
    host->decelerate({0, 0});
    ASSERT_TRUE(settledOn(1));
    EXPECT_EQ(chosen, std::vector<int>({1, 2, 1, 0, 1}));
}

TEST_F(WindowHostInputTest, ADragStartingOnAButtonScrollsAndTheButtonLetsItsTapGo) {
    int taps = 0;
    open(rowsPage(&taps));
    const Node* page = scrollViewIn(identified("page"));
    const Node* button = window->shownText("row 5");
    ASSERT_TRUE(button);
    const Point start = button->visualFrame().center();
    ASSERT_TRUE(window->mouseDrag(start, {start.x, start.y - 200}));
    EXPECT_GT(scrollOffsetOf(*page).y, 150);
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(host->graph().pressedNode(), nullptr);
    // A click is still a tap.
    ASSERT_TRUE(window->mouseClick(window->shownText("row 9")->visualFrame().center()));
    EXPECT_EQ(taps, 1);
}

// The component picker's shape: a form whose section holds a grid of tiles that select by a tap.
TEST_F(WindowHostInputTest, ADragStartingOnATileOfAGridInAListScrollsTheList) {
    int taps = 0;
    std::vector<int> tiles;
    for (int i = 0; i < 40; ++i) tiles.push_back(i);
    open(Form({Section(Text(std::string("Components")),
                       LazyVGrid({GridItem::adaptive(150), GridItem::adaptive(150)},
                                 {ForEach(tiles,
                                          [&taps](int i) {
                                              return View(ZStack({RoundedRectangle(12).fill(Color::gray()),
                                                                  Text("tile " + std::to_string(i))})
                                                              .frame(std::nullopt, 120)
                                                              .contentShape(Rectangle())
                                                              .onTapGesture([&taps] { ++taps; }));
                                          })},
                                 HorizontalAlignment::leading, 10)
                           .listRowBackground(Color::clear()))}));
    const Node* list = window->shown([](const Node& n) { return n.element().typeName() == "ScrollView"; });
    const Node* tile = window->shownText("tile 2");
    ASSERT_TRUE(list && tile);
    const Point start = tile->visualFrame().center();
    ASSERT_TRUE(window->mouseDrag(start, {start.x, start.y - 250}));
    EXPECT_GT(scrollOffsetOf(*list).y, 200);
    EXPECT_EQ(taps, 0);
    // The wheel over a tile scrolls the list too, and a click on a tile is a tap.
    const double dragged = scrollOffsetOf(*list).y;
    ASSERT_TRUE(window->wheel(start, 2));
    EXPECT_GT(scrollOffsetOf(*list).y, dragged);
    // Once the list has come to rest (a click on a list still moving only stops it), at the centre
    // of a tile the list now shows whole: the point the drag started from may be a gap by now.
    ASSERT_TRUE(window->runUntil([&] {
        return !host->graph().isAnimating() && !host->graph().needsUpdate() && window->showsTheWholeTree();
    }));
    const Rect shown = list->visualFrame();
    std::optional<Point> onATile;
    for (int i = 0; i < 40 && !onATile; ++i) {
        const Node* text = window->shownText("tile " + std::to_string(i));
        if (!text) continue;
        const Point centre = text->visualFrame().center();
        if (centre.y - 60 >= shown.minY() && centre.y + 60 <= shown.maxY()) onATile = centre;
    }
    ASSERT_TRUE(onATile) << "no tile shown whole";
    ASSERT_TRUE(window->mouseClick(*onATile));
    EXPECT_EQ(taps, 1);
}

// A card that is a button, dragged by a long press onto a target: once it is dropped the window
// draws the card as it is, not pressed, without anything else asking for a frame.
struct DropTarget final : DropDelegate {
    bool* dropped;
    explicit DropTarget(bool* flag) : dropped(flag) {}
    bool performDrop(const DropInfo&) override {
        *dropped = true;
        return true;
    }
};

TEST_F(WindowHostInputTest, ADropDrawsItsFinalFrameWithNoFurtherInput) {
    bool dropped = false;
    open(VStack(alignment::center, 40,
                {Button([] {}, Rectangle().fill(Color::red()).frame(120, 120))
                     .onDrag([] { return ItemProvider("card", ItemProvider::kTextType); }, Rectangle())
                     .accessibilityIdentifier("card"),
                 Rectangle()
                     .fill(Color::blue())
                     .frame(120, 120)
                     .onDrop({ItemProvider::kTextType}, std::make_shared<DropTarget>(&dropped))
                     .accessibilityIdentifier("target"),
                 Spacer()}));
    const Rect card = identified("card")->visualFrame();
    const Point target = identified("target")->visualFrame().center();
    // Held still until the card lifts, then carried onto the target and let go.
    ASSERT_TRUE(window->pointerTo(card.center()));
    ASSERT_TRUE(window->mousePress());
    ASSERT_TRUE(window->runUntil([&] { return bool(host->graph().pointerCapture()); }));
    ASSERT_TRUE(window->mouseMoveTo(target, 6));
    ASSERT_TRUE(window->mouseRelease());
    EXPECT_TRUE(dropped);
    const auto red = Color::red().resolve(ColorScheme::light);
    ASSERT_TRUE(window->runUntil([&] {
        return !host->graph().needsUpdate() &&
               near(window->windowPixels().at(card.midX(), card.midY()), int(red.red * 255),
                    int(red.green * 255), int(red.blue * 255));
    })) << "the card stays drawn pressed";
    EXPECT_EQ(host->graph().pressedNode(), nullptr);
    EXPECT_TRUE(window->showsTheWholeTree());
}

// A dot moved under an animation: its last frame is drawn once the animation ends, with nothing
// else asking for one.
struct MovingDot {
    struct State : ViewState {
        view::State<double> x{this, 0};
    };
    View body(State& state, Context&) const {
        return ZStack(alignment::topLeading,
                      std::vector<View>{
                          Rectangle().fill(Color::white()),
                          Circle().fill(Color::red()).frame(40, 40).offset(*state.x, 100),
                          Button([&state] { withAnimation(Animation::easeOut(0.4), [&] { state.x = 250; }); },
                                 Text("Move").padding())
                              .accessibilityIdentifier("move")
                              .offset(0, 300)});
    }
};

TEST_F(WindowHostInputTest, TheEndOfAnAnimationDrawsItsFinalFrameWithNoFurtherInput) {
    open(View(MovingDot{}));
    ASSERT_TRUE(window->mouseClick(identified("move")->visualFrame().center()));
    ASSERT_TRUE(window->runUntil([&] { return host->graph().isAnimating(); }));
    const auto red = Color::red().resolve(ColorScheme::light);
    ASSERT_TRUE(window->runUntil([&] {
        return !host->graph().isAnimating() && !host->graph().needsUpdate() &&
               near(window->windowPixels().at(270, 120), int(red.red * 255), int(red.green * 255),
                    int(red.blue * 255));
    })) << "the dot's last frame was not drawn";
    EXPECT_TRUE(window->showsTheWholeTree());
}

}  // namespace

namespace {

// The loading spinner turns by itself: frames come with nothing else asking, each a step on.
TEST_F(WindowHostInputTest, TheSpinnerTurnsInTheWindow) {
    open(VStack({ProgressView().frame(60, 60), Text("Loading"), Spacer()}));
    const Rect spinner = identified("progress")->visualFrame();
    const int drawn = host->framesDrawn();
    const Pixels before = window->windowPixels();
    ASSERT_TRUE(window->runUntil([&] {
        if (host->framesDrawn() < drawn + 2) return false;
        return difference(before, window->windowPixels(), 1).largest > 40;
    })) << "the spinner stands still";
    // Only the spinner is drawn anew.
    for (const Rect& r : host->areaDrawnAnew())
        EXPECT_LE(r.width() * r.height(), 4 * spinner.width() * spinner.height());
}

}  // namespace
