// The picker's tile: what a tap, a change of place and the essentials switch do to the tile's
// mark, the shared list of chosen ids and the add flag, on tiles mounted beside one another.
#include <gtest/gtest.h>

#include "editing/ComponentView.h"
#include "platform/core/Console.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/UserDefaults.h"
#include "platform/view/testing/Scene.h"
#include "support/TempHome.h"
#include "support/WholeTexts.h"

namespace {

namespace view = platform::view;
using platform::core::Console;
using platform::view::testing::Scene;
using Ids = std::vector<std::int64_t>;

// What the picker holds for its tiles: the switch, the list, the add flag, the place and which
// kinds the place shows.
struct TileRow {
    std::vector<std::int64_t> kinds;
    bool essentialAtStart = false;

    struct State : view::ViewState {
        view::State<bool> isEssential;
        view::State<Ids> selected{this, {}};
        view::State<bool> canAdd{this, false};
        view::State<std::int64_t> place{this, 0};
        view::State<Ids> disabled{this, {}};
        explicit State(const TileRow& row) : isEssential(this, row.essentialAtStart) {}
    };

    view::View body(State& state, view::Context&) const {
        std::vector<view::View> tiles;
        for (std::int64_t kind : kinds) {
            const bool off =
                std::find(state.disabled->begin(), state.disabled->end(), kind) != state.disabled->end();
            tiles.push_back(
                view::View(ComponentView{*state.place, kind, state.isEssential.binding(), off, false,
                                         "Kind " + std::to_string(kind), "components_components_sun",
                                         state.selected.binding(), state.canAdd.binding()})
                    .frame(100, 150)
                    .accessibilityIdentifier("tile_" + std::to_string(kind)));
        }
        return view::HStack(tiles);
    }
};

class ComponentViewTest : public ::testing::Test {
  protected:
    void mount(std::vector<std::int64_t> kinds, bool essentialAtStart = false) {
        scene = std::make_unique<Scene>(view::View(TileRow{std::move(kinds), essentialAtStart}),
                                        view::Size{600, 200});
        scene->runUntilIdle();
    }
    TileRow::State& row() { return scene->state<TileRow>(); }
    const view::Node* tile(std::int64_t kind) {
        return scene->findIdentifier("tile_" + std::to_string(kind));
    }
    bool marked(std::int64_t kind) {
        const view::Node* shown = scene->findWhere([&](const view::Node& n) {
            return view::showsComponent<ComponentView>(n) &&
                   static_cast<const view::detail::ComponentElement<ComponentView>&>(n.element())
                           .component()
                           .id_components == kind;
        });
        EXPECT_TRUE(shown) << kind;
        return shown && *scene->state<ComponentView>(shown).isSelected;
    }
    void tap(std::int64_t kind) {
        scene->tap(tile(kind));
        scene->runUntilIdle();
    }
    void set(view::State<bool>& flag, bool value) {
        flag = value;
        scene->runUntilIdle();
    }

    testing_support::TempHome home;
    std::shared_ptr<platform::core::ManualMainQueue> queue = platform::core::ManualMainQueue::installNew();
    std::unique_ptr<Scene> scene;
};

TEST(ComponentViewRulesTest, EssentialKindsAndTheListLine) {
    const Ids essential{2, 5, 6, 10, 11, 12, 13, 16, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 29};
    for (std::int64_t id = 0; id <= 30; ++id)
        EXPECT_EQ(ComponentView::isEssentialComponent(id),
                  std::find(essential.begin(), essential.end(), id) != essential.end())
            << id;
    EXPECT_EQ(ComponentView::listText({}), "[]");
    EXPECT_EQ(ComponentView::listText({2}), "[2]");
    EXPECT_EQ(ComponentView::listText({24, 2, 17}), "[24, 2, 17]");
}

TEST_F(ComponentViewTest, TapsChooseAndClearInTheOrderOfChoosing) {
    mount({2, 17, 24});
    Console::Capture console;
    tap(24);
    tap(2);
    EXPECT_EQ(*row().selected, (Ids{24, 2}));
    EXPECT_TRUE(*row().canAdd);
    EXPECT_TRUE(marked(24));
    tap(24);
    EXPECT_EQ(*row().selected, (Ids{2}));
    EXPECT_FALSE(marked(24));
    tap(2);
    EXPECT_EQ(*row().selected, Ids{});
    EXPECT_FALSE(*row().canAdd);
    EXPECT_EQ(console.lines(), (std::vector<std::string>{"[24]", "[24, 2]", "[2]", "[]"}));
}

TEST_F(ComponentViewTest, ADisabledTileIsNeverChosenAndDropsAChoiceWhenItBecomesDisabled) {
    mount({2, 17});
    row().disabled = Ids{17};
    scene->runUntilIdle();
    Console::Capture console;
    tap(17);
    EXPECT_FALSE(marked(17));
    EXPECT_EQ(*row().selected, Ids{});
    EXPECT_FALSE(*row().canAdd);
    EXPECT_EQ(console.lines(), std::vector<std::string>{"[]"})
        << "the line is written for a disabled tile too";

    // A chosen tile whose kind the place comes to show leaves the list.
    tap(2);
    EXPECT_EQ(*row().selected, Ids{2});
    row().disabled = Ids{2, 17};
    scene->runUntilIdle();
    EXPECT_FALSE(marked(2));
    EXPECT_EQ(*row().selected, Ids{});
    EXPECT_FALSE(*row().canAdd);
    tap(2);
    EXPECT_EQ(*row().selected, Ids{}) << "a disabled tile never appends its id";
}

TEST_F(ComponentViewTest, TheEssentialsSwitchChoosesEssentialKindsOnceAndClearsTheRest) {
    mount({2, 17, 24, 5});
    tap(17);
    tap(2);
    row().disabled = Ids{5};
    scene->runUntilIdle();
    set(row().isEssential, true);
    EXPECT_TRUE(marked(2));
    EXPECT_TRUE(marked(24));
    EXPECT_FALSE(marked(17));
    EXPECT_FALSE(marked(5)) << "disabled";
    Ids chosen = *row().selected;
    std::sort(chosen.begin(), chosen.end());
    EXPECT_EQ(chosen, (Ids{2, 24})) << "2 once, though it was chosen before";
    EXPECT_TRUE(*row().canAdd);

    set(row().isEssential, false);
    for (std::int64_t kind : {2, 17, 24, 5}) EXPECT_FALSE(marked(kind)) << kind;
    EXPECT_EQ(*row().selected, Ids{});
    EXPECT_TRUE(*row().canAdd) << "the switch never clears the flag; the picker does";
}

TEST_F(ComponentViewTest, AChangeOfPlaceClearsTheMarksOnly) {
    mount({2, 17});
    tap(2);
    tap(17);
    row().place = 3;
    scene->runUntilIdle();
    EXPECT_FALSE(marked(2));
    EXPECT_FALSE(marked(17));
    EXPECT_EQ(*row().selected, (Ids{2, 17})) << "the picker empties the list itself";
}

TEST_F(ComponentViewTest, ATileMadeWhileTheSwitchIsOnWaitsForItsNextChange) {
    mount({2, 17}, true);
    EXPECT_FALSE(marked(2));
    EXPECT_EQ(*row().selected, Ids{});
    set(row().isEssential, false);
    set(row().isEssential, true);
    EXPECT_TRUE(marked(2));
    EXPECT_EQ(*row().selected, Ids{2});
}

// The longest kind names of the five languages show whole on a tile of the picker's width, at the
// default step and at the largest, where the picker's tiles are wider and taller: a name shrinks a
// little before it breaks a word.
TEST(ComponentViewNamesTest, TheLongestNamesShowWholeOnATile) {
    testing_support::TempHome home;
    auto queue = platform::core::ManualMainQueue::installNew();
    auto& defaults = platform::core::UserDefaults::standard();
    defaults.set("fontSystemTextSize", false);
    struct Size {
        double step, width, height;
    };
    for (const Size size : {Size{3, 115, 150}, Size{6, 170, 200}}) {
        defaults.set("fontSliderValue", size.step);
        for (const char* name :
             {"Detailed observations", "Osservazioni dettagliate", "Observaciones detalladas",
              "Observations détaillées", "Ausführliche Beobachtungen", "Aktuelle Beobachtungen"}) {
            SCOPED_TRACE(std::string(name) + " at step " + std::to_string(int(size.step)));
            Ids chosen;
            bool canAdd = false, essential = false;
            Scene scene(
                view::View(ComponentView{0, 2, view::Binding<bool>::constant(essential), false, false, name,
                                         "components_components_sun", view::Binding<Ids>::constant(chosen),
                                         view::Binding<bool>::constant(canAdd)})
                    .frame(size.width, size.height),
                view::Size{size.width, size.height});
            scene.runUntilIdle();
            ASSERT_TRUE(scene.findText(name));
            EXPECT_EQ(testing_support::brokenTexts(scene), std::vector<std::string>{});
        }
    }
    defaults.removeObject("fontSliderValue");
    defaults.removeObject("fontSystemTextSize");
}

}  // namespace
