#include <gtest/gtest.h>

#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"

namespace view = platform::view;
using Names = std::vector<std::string>;

namespace {

// Reorders while the dragged cell passes over the others, as the layout editors do.
struct ReorderDelegate final : view::DropDelegate {
    std::string item;
    view::Binding<Names> items;
    view::Binding<std::optional<std::string>> dragging;
    int generation;
    std::shared_ptr<Names> log;

    ReorderDelegate(std::string item, view::Binding<Names> items,
                    view::Binding<std::optional<std::string>> dragging, int generation,
                    std::shared_ptr<Names> log)
        : item(std::move(item)),
          items(items),
          dragging(dragging),
          generation(generation),
          log(std::move(log)) {}

    void dropEntered(const view::DropInfo& info) override {
        log->push_back("entered " + item + " #" + std::to_string(generation));
        EXPECT_TRUE(info.hasItemsConforming({view::ItemProvider::kTextType}));
        auto from = dragging.get();
        if (!from || *from == item) return;
        Names v = items.get();
        const int a = int(std::find(v.begin(), v.end(), *from) - v.begin());
        const int b = int(std::find(v.begin(), v.end(), item) - v.begin());
        view::withAnimation(view::Animation::easeOut(0.2), [&] {
            view::moveElements(v, {a}, b > a ? b + 1 : b);
            items.set(v);
        });
    }
    std::optional<view::DropProposal> dropUpdated(const view::DropInfo&) override {
        return view::DropProposal{view::DropOperation::move};
    }
    void dropExited(const view::DropInfo&) override { log->push_back("exited " + item); }
    bool performDrop(const view::DropInfo& info) override {
        log->push_back("drop on " + item);
        info.itemProviders({view::ItemProvider::kURLType})
            .at(0)
            .loadText([log = log](const std::string& text) { log->push_back("carried " + text); });
        dragging.set(std::nullopt);
        return true;
    }
};

struct Board {
    std::shared_ptr<Names> log;
    struct State : view::ViewState {
        view::State<Names> cells{this, {"A", "B", "C"}};
        view::State<std::optional<std::string>> dragging{this, std::nullopt};
        int renders = 0;
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        ++state.renders;
        auto log = this->log;
        const int generation = state.renders;
        View tiles = ForEach(*state.cells, [&state, log, generation](const std::string& name) {
            return Text(name)
                .frame(100, 100)
                .background(RoundedRectangle(12).fill(Color::gray()))
                .onDrag(
                    [&state, name] {
                        state.dragging = name;
                        return ItemProvider("https://example.org/" + name, ItemProvider::kURLType);
                    },
                    RoundedRectangle(12))
                .onDrop({ItemProvider::kTextType},
                        std::make_shared<ReorderDelegate>(name, state.cells.binding(),
                                                          state.dragging.binding(), generation, log));
        });
        return VStack({LazyVGrid({GridItem::fixed(100), GridItem::fixed(100), GridItem::fixed(100)}, {tiles}),
                       Spacer()});
    }
};

}  // namespace

TEST(DragDropTest, ReordersCellsThroughTheDelegate) {
    platform::core::ManualMainQueue::installNew();
    auto log = std::make_shared<Names>();
    view::testing::Scene scene(Board{log}, {340, 400});
    scene.runUntilIdle();
    auto& state = scene.state<Board>();
    const auto c = scene.frameOf(scene.findText("C"));
    scene.dragAndDrop(scene.findText("A"), c.center(), 20);
    scene.runUntilIdle();

    EXPECT_EQ(*state.cells, (Names{"B", "C", "A"}));
    EXPECT_EQ(*state.dragging, std::nullopt);
    ASSERT_GE(log->size(), 4u);
    EXPECT_EQ(log->front().substr(0, 10), "entered A ");
    EXPECT_EQ(log->back(), "carried https://example.org/A");
    EXPECT_EQ((*log)[log->size() - 2], "drop on A");
    // Each delegate call went to the delegate of the latest render: the reorders re-rendered,
    // and the later calls came from the newer delegates.
    EXPECT_EQ(*log, (Names{"entered A #2", "exited A", "entered B #2", "exited B", "entered A #3", "exited A",
                           "entered C #3", "exited C", "entered A #4", "drop on A",
                           "carried https://example.org/A"}));

    // The pointer works as before after the drop.
    scene.runAnimations();
    EXPECT_FALSE(scene.graph().pointerCapture());
}

namespace {
struct Card {
    struct State : view::ViewState {
        view::State<int> taps{this, 0};
        view::State<double> dragged{this, 0};
        view::State<double> watched{this, 0};
        view::State<int> pressed{this, 0};
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        return VStack({
            VStack(
                {Button([&state] { state.taps = *state.taps + 1; }, Text(std::string("button"))), Spacer()})
                .frame(200, 200)
                .background(Color::gray())
                .gesture(DragGesture{}.onChanged(
                    [&state](const DragGesture::Value& v) { state.dragged = v.translation.height; }))
                .simultaneousGesture(DragGesture{}.onChanged(
                    [&state](const DragGesture::Value& v) { state.watched = v.translation.height; })),
            Text(std::string("hold")).onLongPressGesture([&state] { state.pressed = *state.pressed + 1; }),
            Spacer(),
        });
    }
};
}  // namespace

TEST(DragDropTest, ButtonInsideADraggableCardAndSimultaneousDrags) {
    platform::core::ManualMainQueue::installNew();
    view::testing::Scene scene(Card{}, {300, 500});
    scene.runUntilIdle();
    auto& state = scene.state<Card>();
    scene.tap(scene.findText("button"));
    EXPECT_EQ(*state.taps, 1);
    EXPECT_EQ(*state.dragged, 0);

    scene.drag(scene.findText("button"), {0, 80});
    EXPECT_EQ(*state.taps, 1);  // a drag that begins cancels the tap
    EXPECT_DOUBLE_EQ(*state.dragged, 80);
    EXPECT_DOUBLE_EQ(*state.watched, 80);

    scene.longPress(scene.findText("hold"));
    EXPECT_EQ(*state.pressed, 1);
}

namespace {
struct Masked {
    view::GestureMask mask;
    struct State : view::ViewState {
        view::State<int> taps{this, 0};
        view::State<int> drags{this, 0};
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        return VStack({Button([&state] { state.taps = *state.taps + 1; }, Text(std::string("inner")))
                           .frame(200, 200)
                           .gesture(DragGesture{}.onEnded([&state](const DragGesture::Value&) {
                               state.drags = *state.drags + 1;
                           }),
                                    mask),
                       Spacer()});
    }
};
}  // namespace

TEST(DragDropTest, GestureMasksChooseWhichGesturesStayOn) {
    struct Case {
        view::GestureMask mask;
        int taps, drags;
    };
    for (const Case& c : {Case{view::GestureMask::all, 1, 1}, Case{view::GestureMask::gesture, 0, 1},
                          Case{view::GestureMask::subviews, 1, 0}, Case{view::GestureMask::none, 0, 0}}) {
        platform::core::ManualMainQueue::installNew();
        view::testing::Scene scene(Masked{c.mask}, {300, 400});
        scene.runUntilIdle();
        scene.tap(scene.findText("inner"));
        scene.drag(scene.findText("inner"), {0, 50});
        EXPECT_EQ(*scene.state<Masked>().taps, c.taps) << int(c.mask);
        EXPECT_EQ(*scene.state<Masked>().drags, c.drags) << int(c.mask);
    }
}

namespace {
struct Spaces {
    struct State : view::ViewState {
        view::State<view::Point> named{this, {}};
        view::State<view::Point> local{this, {}};
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        return VStack({Rectangle()
                           .frame(100, 100)
                           .gesture(DragGesture{.coordinateSpaceName = "card"}.onChanged(
                               [&state](const DragGesture::Value& v) { state.named = v.startLocation; }))
                           .simultaneousGesture(DragGesture{}.onChanged(
                               [&state](const DragGesture::Value& v) { state.local = v.startLocation; }))
                           .padding(50)
                           .coordinateSpace("card"),
                       Spacer()});
    }
};
}  // namespace

TEST(DragDropTest, DragsMeasureFromANamedCoordinateSpace) {
    platform::core::ManualMainQueue::installNew();
    view::testing::Scene scene(Spaces{}, {200, 400});
    scene.runUntilIdle();
    scene.dragAt({100, 100}, {100, 150});
    EXPECT_EQ(*scene.state<Spaces>().named, (view::Point{100, 100}));  // from the padded card's corner
    EXPECT_EQ(*scene.state<Spaces>().local, (view::Point{50, 50}));    // from the rectangle's own
}

namespace {
// A drop target that takes drops or refuses them.
struct Taker final : view::DropDelegate {
    bool takes;
    explicit Taker(bool takes) : takes(takes) {}
    bool performDrop(const view::DropInfo&) override { return takes; }
};

struct Source {
    std::shared_ptr<std::vector<bool>> ends;
    view::View body() const {
        using namespace platform::view;
        auto ends = this->ends;
        return VStack(
            {Text("drag me").frame(100, 60).onDrag([] { return ItemProvider("1", ItemProvider::kURLType); },
                                                   Rectangle(),
                                                   [ends](bool accepted) { ends->push_back(accepted); }),
             Text("takes").frame(100, 60).onDrop({ItemProvider::kURLType}, std::make_shared<Taker>(true)),
             Text("refuses").frame(100, 60).onDrop({ItemProvider::kURLType}, std::make_shared<Taker>(false)),
             Spacer()});
    }
};
}  // namespace

TEST(DragDropTest, TheSourceHearsWhetherItsDragWasTaken) {
    platform::core::ManualMainQueue::installNew();
    auto ends = std::make_shared<std::vector<bool>>();
    view::testing::Scene scene(Source{ends}, {200, 400});
    scene.runUntilIdle();
    scene.dragAndDrop(scene.findText("drag me"), scene.frameOf(scene.findText("takes")).center());
    scene.dragAndDrop(scene.findText("drag me"), scene.frameOf(scene.findText("refuses")).center());
    scene.dragAndDrop(scene.findText("drag me"), {100, 380});
    scene.runUntilIdle();
    EXPECT_EQ(*ends, (std::vector<bool>{true, false, false}));
}
