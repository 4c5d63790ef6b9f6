#include <gtest/gtest.h>

#include "Pixels.h"
#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"

namespace view = platform::view;
using Names = std::vector<std::string>;

TEST(ListTest, MoveFollowsThePlatformRule) {
    struct Case {
        view::IndexSet source;
        int destination;
        Names expected;
    };
    const Case cases[] = {
        {{0}, 3, {"b", "c", "a", "d"}},     // down below row 2
        {{0}, 4, {"b", "c", "d", "a"}},     // to the end
        {{3}, 0, {"d", "a", "b", "c"}},     // to the top
        {{2}, 1, {"a", "c", "b", "d"}},     // up by one
        {{1}, 1, {"a", "b", "c", "d"}},     // onto itself
        {{1}, 2, {"a", "b", "c", "d"}},     // before the next one: no change
        {{0, 2}, 4, {"b", "d", "a", "c"}},  // several, keeping their order
    };
    for (const auto& c : cases) {
        Names names{"a", "b", "c", "d"};
        view::moveElements(names, c.source, c.destination);
        EXPECT_EQ(names, c.expected) << c.destination;
    }
    Names names{"a", "b", "c", "d"};
    view::removeElements(names, {1, 3});
    EXPECT_EQ(names, (Names{"a", "c"}));
}

namespace {

struct Place {
    std::string id;
    friend bool operator==(const Place&, const Place&) = default;
};

struct PlacesPage {
    std::shared_ptr<std::vector<std::string>> log;
    struct State : view::ViewState {
        view::State<std::vector<Place>> places{this, {{"Oslo"}, {"Rome"}, {"Lima"}, {"Kyiv"}}};
        view::State<int> refreshes{this, 0};
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        auto log = this->log;
        return NavigationView(
            List({Section(Text(std::string("Saved")),
                          ForEach(*state.places, [](const Place& p) { return Text(p.id); })
                              .onDelete([&state, log](const IndexSet& offsets) {
                                  log->push_back("delete " + std::to_string(offsets.at(0)));
                                  state.places.modify([&](auto& v) { removeElements(v, offsets); });
                              })
                              .onMove([&state, log](const IndexSet& source, int destination) {
                                  log->push_back("move " + std::to_string(source.at(0)) + " to " +
                                                 std::to_string(destination));
                                  state.places.modify([&](auto& v) { moveElements(v, source, destination); });
                              }),
                          Text(std::string("Swipe to remove")))})
                .listStyle(ListStyle::insetGrouped)
                .refreshable([&state] { state.refreshes = *state.refreshes + 1; })
                .navigationTitle(std::string("Places"))
                .toolbar({ToolbarItem(ToolbarItemPlacement::navigationBarTrailing, EditButton())}));
    }
};

Names rowTexts(const view::testing::Scene& scene) {
    Names out;
    for (const auto* row : scene.rows()) out.push_back(scene.texts(row).front());
    return out;
}

}  // namespace

TEST(ListTest, SwipeDeletesAndEditModeMovesRows) {
    platform::core::ManualMainQueue::installNew();
    auto log = std::make_shared<Names>();
    view::testing::Scene scene(PlacesPage{log}, {390, 800});
    scene.runUntilIdle();
    EXPECT_EQ(rowTexts(scene), (Names{"Oslo", "Rome", "Lima", "Kyiv"}));
    EXPECT_TRUE(scene.findText("Saved"));
    EXPECT_TRUE(scene.findText("Swipe to remove"));
    const auto rows = scene.rows();
    EXPECT_LT(scene.frameOf(scene.findText("Saved")).maxY(), scene.frameOf(rows[0]).minY());
    EXPECT_DOUBLE_EQ(scene.frameOf(rows[1]).minY(), scene.frameOf(rows[0]).maxY());
    EXPECT_DOUBLE_EQ(scene.frameOf(rows[0]).minX(), 16);  // inset grouped

    // A full swipe deletes; a short one reveals the Delete button.
    scene.deleteRow(scene.rows()[1]);
    EXPECT_EQ(*log, Names{"delete 1"});
    EXPECT_EQ(rowTexts(scene), (Names{"Oslo", "Lima", "Kyiv"}));
    const auto f = scene.frameOf(scene.rows()[2]);
    scene.dragAt({f.maxX() - 30, f.midY()}, {f.maxX() - 110, f.midY()}, 10, 0.5);
    ASSERT_TRUE(scene.findIdentifier(view::list::kDeleteButtonIdentifier));
    scene.tap(scene.findIdentifier(view::list::kDeleteButtonIdentifier));
    EXPECT_EQ(log->back(), "delete 2");
    EXPECT_EQ(rowTexts(scene), (Names{"Oslo", "Lima"}));

    // Edit mode: move handles and delete controls.
    EXPECT_FALSE(scene.findIdentifier(view::list::kReorderHandleIdentifier));
    scene.tap(scene.findText("Edit"));
    ASSERT_TRUE(scene.findText("Done"));
    ASSERT_TRUE(scene.moveRow(scene.rows()[0], 1));
    EXPECT_EQ(log->back(), "move 0 to 2");
    EXPECT_EQ(rowTexts(scene), (Names{"Lima", "Oslo"}));
    ASSERT_TRUE(scene.moveRow(scene.rows()[1], -1));
    EXPECT_EQ(log->back(), "move 1 to 0");
    EXPECT_EQ(rowTexts(scene), (Names{"Oslo", "Lima"}));

    scene.tap(scene.findIdentifier(view::list::kDeleteControlIdentifier));
    scene.tap(scene.findIdentifier(view::list::kDeleteButtonIdentifier));
    EXPECT_EQ(log->back(), "delete 0");
    EXPECT_EQ(rowTexts(scene), (Names{"Lima"}));
    scene.tap(scene.findText("Done"));
    EXPECT_FALSE(scene.findIdentifier(view::list::kReorderHandleIdentifier));
}

TEST(ListTest, PullToRefreshAndScrolling) {
    platform::core::ManualMainQueue::installNew();
    auto log = std::make_shared<Names>();
    view::testing::Scene scene(PlacesPage{log}, {390, 800});
    scene.runUntilIdle();
    const auto* scroll = scene.find("ScrollView");
    ASSERT_TRUE(scroll);
    scene.scroll(scroll, {0, -40});  // not far enough
    EXPECT_EQ(*scene.state<PlacesPage>().refreshes, 0);
    scene.scroll(scroll, {0, -100});
    EXPECT_EQ(*scene.state<PlacesPage>().refreshes, 1);
    EXPECT_EQ(view::scrollOffsetOf(*scroll).y, 0);
}

namespace {
struct LongColumn {
    view::View body() const {
        using namespace platform::view;
        std::vector<int> numbers;
        for (int i = 0; i < 50; ++i) numbers.push_back(i);
        return ScrollView(VStack(alignment::leading, 0, {ForEach(numbers, [](int i) {
                                     return Text("line " + std::to_string(i)).frame(std::nullopt, 40);
                                 })}));
    }
};
}  // namespace

TEST(ListTest, ScrollViewMovesItsContentWithinBounds) {
    platform::core::ManualMainQueue::installNew();
    view::testing::Scene scene(LongColumn{}, {300, 400});
    scene.runUntilIdle();
    const auto* scroll = scene.find("ScrollView");
    const auto* line10 = scene.findText("line 10");
    EXPECT_DOUBLE_EQ(scene.frameOf(line10).minY(), 409.5);

    scene.scroll(scroll, {0, 300});
    EXPECT_NEAR(view::scrollOffsetOf(*scroll).y, 300, 1e-9);
    EXPECT_NEAR(scene.frameOf(line10).minY(), 109.5, 1e-9);
    scene.tap(line10);  // still hit where it is drawn

    scene.scroll(scroll, {0, 5000});  // stops at the end: 50 × 40 − 400
    EXPECT_NEAR(view::scrollOffsetOf(*scroll).y, 1600, 1e-9);
    scene.scroll(scroll, {0, -9000});
    EXPECT_NEAR(view::scrollOffsetOf(*scroll).y, 0, 1e-9);
}

TEST(ListTest, RowsTakeTheAppearancesColoursOrTheirOwnBackground) {
    using namespace platform::view;
    struct Case {
        ListStyle style;
        ColorScheme scheme;
        int row, page;  // grey levels of a plain row and of the page around the grouped card
    };
    for (const Case& c : {Case{ListStyle::insetGrouped, ColorScheme::light, 0xFF, 0xF2},
                          Case{ListStyle::insetGrouped, ColorScheme::dark, 0x1C, 0x00},
                          Case{ListStyle::automatic, ColorScheme::light, 0xFF, -1},
                          Case{ListStyle::automatic, ColorScheme::dark, 0x00, -1}}) {
        platform::core::ManualMainQueue::installNew();
        view::testing::Scene scene(
            List(
                {Section(Text(std::string("Plain")), Text(std::string("a"))),
                 Section(Text(std::string("Own")), Text(std::string("b"))).listRowBackground(Color(0x3B4B53)),
                 Section(Text(std::string("Row")),
                         Group({Text(std::string("c")),
                                Text(std::string("d")).listRowBackground(Color(0xFF0000))}))})
                .listStyle(c.style),
            {300, 500});
        scene.setEnvironment([&c](EnvironmentValues& e) { e.colorScheme = c.scheme; });
        scene.runUntilIdle();
        Pixels pixels(scene.graph());
        auto rowAt = [&](const char* text) {
            const Rect frame = scene.frameOf(scene.findText(text));
            return pixels.at(frame.maxX() + 30, frame.midY());
        };
        EXPECT_TRUE(near(rowAt("a"), c.row, c.row, c.row)) << int(c.style) << " " << int(c.scheme);
        EXPECT_TRUE(near(rowAt("b"), 0x3B, 0x4B, 0x53));  // the section's colour under its rows
        EXPECT_TRUE(near(rowAt("c"), c.row, c.row, c.row));
        EXPECT_TRUE(near(rowAt("d"), 0xFF, 0, 0));  // a row's own colour
        if (c.page >= 0) {
            EXPECT_TRUE(near(pixels.at(4, 480), c.page, c.page, c.page));
        }
    }
}

TEST(ListTest, AnIncreasedHeaderIsLargerAndInThePrimaryColour) {
    using namespace platform::view;
    platform::core::ManualMainQueue::installNew();
    view::testing::Scene scene(List({Section(Text(std::string("Standard")), Text(std::string("a"))),
                                     Section(Text(std::string("Increased")), Text(std::string("b")))
                                         .headerProminence(Prominence::increased)})
                                   .listStyle(ListStyle::insetGrouped),
                               {300, 400});
    scene.runUntilIdle();
    const Node* standard = scene.findText("Standard");
    const Node* increased = scene.findText("Increased");
    ASSERT_TRUE(standard && increased);
    EXPECT_EQ(textLayoutOf(*standard)->fontSize, 13);
    EXPECT_EQ(textLayoutOf(*increased)->fontSize, 20);
    EXPECT_EQ(increased->environment().foregroundColor(), Color::primary().resolve(ColorScheme::light));
    EXPECT_NE(standard->environment().foregroundColor(), Color::primary().resolve(ColorScheme::light));
}

TEST(ListTest, AClearRowShowsTheGroupedPageThroughItsCard) {
    using namespace platform::view;
    for (auto [scheme, page, row] :
         {std::tuple{ColorScheme::light, 0xF2, 0xFF}, std::tuple{ColorScheme::dark, 0x00, 0x1C}}) {
        platform::core::ManualMainQueue::installNew();
        view::testing::Scene scene(
            Form({Section(Group({Text(std::string("clear")).listRowBackground(Color::clear()),
                                 Text(std::string("plain"))}))}),
            {300, 300});
        scene.setEnvironment([scheme](EnvironmentValues& e) { e.colorScheme = scheme; });
        scene.runUntilIdle();
        Pixels pixels(scene.graph());
        auto rowAt = [&](const char* text) {
            const Rect frame = scene.frameOf(scene.findText(text));
            return pixels.at(frame.maxX() + 30, frame.midY());
        };
        EXPECT_TRUE(near(rowAt("clear"), page, page, page)) << int(scheme);
        EXPECT_TRUE(near(rowAt("plain"), row, row, row)) << int(scheme);
    }
}

namespace {

// Rows of two heights, a button each, moved by their handles in edit mode.
struct TallAndShortRows {
    struct State : view::ViewState {
        view::State<std::vector<std::string>> names{this, {"a", "b", "c", "d", "e", "f", "g"}};
        view::State<std::vector<std::string>> tapped{this, {}};
        view::State<std::vector<std::pair<int, int>>> moves{this, {}};
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        auto row = [&state](const std::string& name) {
            View label =
                name == "c"
                    ? View(VStack(alignment::leading, 10,
                                  {Text(name), Text(std::string("a second line")).font(Font::footnote())}))
                    : View(Text(name));
            return View(
                Button([&state, name] { state.tapped.modify([&](auto& v) { v.push_back(name); }); }, label));
        };
        return NavigationView(
            List({Section(ForEach(*state.names, row).onMove([&state](const IndexSet& source, int to) {
                state.moves.modify([&](auto& v) { v.emplace_back(source.at(0), to); });
                state.names.modify([&](auto& v) { moveElements(v, source, to); });
            }))})
                .toolbar({ToolbarItem(ToolbarItemPlacement::navigationBarTrailing, EditButton())}));
    }
};

const view::Node* handleIn(const view::testing::Scene& scene, const view::Node* row) {
    return scene.findWhere([&](const view::Node& n) {
        if (n.element().accessibilityIdentifier() != std::string(view::list::kReorderHandleIdentifier))
            return false;
        for (const view::Node* p = &n; p; p = p->parent())
            if (p == row) return true;
        return false;
    });
}

}  // namespace

TEST(ListTest, AMovedRowLandsOnTheRowUnderThePointer) {
    struct Case {
        int from;
        int onto;
        std::pair<int, int> move;  // the source and the destination before the move
    };
    for (const Case& c : {Case{0, 1, {0, 2}}, Case{0, 2, {0, 3}}, Case{0, 5, {0, 6}}, Case{6, 5, {6, 5}},
                          Case{6, 4, {6, 4}}, Case{6, 1, {6, 1}}, Case{1, 6, {1, 7}}}) {
        SCOPED_TRACE(std::to_string(c.from) + " onto " + std::to_string(c.onto));
        platform::core::ManualMainQueue::installNew();
        view::testing::Scene scene(TallAndShortRows{}, {390, 800});
        scene.runUntilIdle();
        scene.tap(scene.findText("Edit"));
        const auto rows = scene.rows();
        ASSERT_EQ(rows.size(), 7u);
        const auto* handle = handleIn(scene, rows[std::size_t(c.from)]);
        ASSERT_TRUE(handle);
        const view::Point start = handle->visualFrame().center();
        scene.dragAt(start, {start.x, scene.frameOf(rows[std::size_t(c.onto)]).midY()}, 10, 0.5);
        EXPECT_EQ(*scene.state<TallAndShortRows>().moves, (std::vector<std::pair<int, int>>{c.move}));
    }
}

TEST(ListTest, ARowThatIsAButtonTakesTapsOnTheWholeRow) {
    platform::core::ManualMainQueue::installNew();
    view::testing::Scene scene(TallAndShortRows{}, {390, 800});
    scene.runUntilIdle();
    const auto rows = scene.rows();
    // Far from the label, in the row's empty middle and near its edges.
    const auto a = scene.frameOf(rows[0]);
    scene.tapAt({a.midX() + 60, a.midY()});
    const auto c = scene.frameOf(rows[2]);
    scene.tapAt({c.maxX() - 4, c.minY() + 3});
    EXPECT_EQ(*scene.state<TallAndShortRows>().tapped, (std::vector<std::string>{"a", "c"}));

    // In edit mode the move handle keeps its drags and its row takes no tap.
    scene.tap(scene.findText("Edit"));
    scene.tap(handleIn(scene, scene.rows()[1]));
    EXPECT_EQ(scene.state<TallAndShortRows>().tapped->size(), 2u);
}

namespace {

struct MixedRows {
    struct State : view::ViewState {
        view::State<bool> on{this, false};
        view::State<int> taps{this, 0};
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        return NavigationView(
            List({Toggle(state.on.binding(), Text(std::string("Alerts"))),
                  HStack({Text(std::string("Two buttons")), Spacer(),
                          Button([&state] { state.taps = *state.taps + 1; }, Text(std::string("One"))),
                          Button([&state] { state.taps = *state.taps + 10; }, Text(std::string("Two")))}),
                  NavigationLink(Text(std::string("the page")), Text(std::string("Open")))}));
    }
};

}  // namespace

TEST(ListTest, OnlyARowThatIsOneButtonGivesItTheWholeRow) {
    platform::core::ManualMainQueue::installNew();
    view::testing::Scene scene(MixedRows{}, {390, 800});
    scene.runUntilIdle();
    const auto rows = scene.rows();
    ASSERT_EQ(rows.size(), 3u);
    // A row holding a control among other views: only the control answers.
    scene.tapAt(scene.frameOf(rows[0]).center());
    scene.tapAt(scene.frameOf(rows[1]).center());
    EXPECT_FALSE(*scene.state<MixedRows>().on);
    EXPECT_EQ(*scene.state<MixedRows>().taps, 0);
    scene.tap(scene.findText("Two"));
    EXPECT_EQ(*scene.state<MixedRows>().taps, 10);
    // A link row opens its page from anywhere on the row.
    const auto link = scene.frameOf(rows[2]);
    scene.tapAt({link.maxX() - 10, link.midY()});
    EXPECT_TRUE(scene.findText("the page"));
}

namespace {

// Rows whose one control is a button beside other views: an icon and a spacer (as a settings
// action row), a label of its own stack (as a support row), and a stack that takes the tap itself
// beside its own button (as a unit's choice).
struct OneButtonRows {
    struct State : view::ViewState {
        view::State<std::vector<std::string>> tapped{this, {}};
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        auto tap = [&state](std::string name) {
            return [&state, name] { state.tapped.modify([&](auto& v) { v.push_back(name); }); };
        };
        return NavigationView(List({
            HStack({Image::systemName("sun.max.fill").frame(32, 32),
                    VStack(alignment::leading, std::nullopt,
                           {Button(tap("log out"), Text(std::string("Log out")))}),
                    Spacer()}),
            VStack({Button(tap("bug"),
                           HStack({Image::systemName("sun.max.fill"), Text(std::string("Report a bug"))}))}),
            HStack({Button(tap("km"), Text(std::string("Kilometres"))), Spacer()})
                .contentShape(Rectangle())
                .onTapGesture(tap("km row")),
        }));
    }
};

}  // namespace

TEST(ListTest, ARowWhoseOneControlIsAButtonTakesTapsOnTheWholeRow) {
    platform::core::ManualMainQueue::installNew();
    view::testing::Scene scene(OneButtonRows{}, {390, 800});
    scene.runUntilIdle();
    const auto rows = scene.rows();
    ASSERT_EQ(rows.size(), 3u);
    for (const auto* row : rows) {
        const auto frame = scene.frameOf(row);
        scene.tapAt({frame.maxX() - 6, frame.midY()});
    }
    EXPECT_EQ(*scene.state<OneButtonRows>().tapped, (std::vector<std::string>{"log out", "bug", "km row"}));
}
