#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/kit/EditionDescriptionSheet.h"
#include "platform/core/Console.h"
#include "platform/view/LocalizedText.h"
#include "platform/view/testing/Scene.h"
#include "ui/SheetAction.h"

namespace instruments_testing {

// An edition's sample on `scene` opens its sheet (named by `nameKey`, written to `png`); the close
// button prints one line and tells `cancel`; opened again and swiped away, it prints nothing and
// the action stays.
template <typename Sample>
void expectTheSheetTellsHowItWasClosed(platform::view::testing::Scene& scene, const std::string& nameKey,
                                       const std::string& png) {
    auto& state = scene.state<Sample>();
    scene.tap(scene.find<Sample>());
    scene.runAnimations();
    EXPECT_TRUE(*state.descriptionPresented);
    ASSERT_TRUE(scene.findText(platform::view::localizedText(nameKey)));
    scene.writePNG(snapshotPath(png));
    {
        platform::core::Console::Capture console;
        scene.tap(scene.findIdentifier(EditionDescriptionSheet::kCloseIdentifier));
        scene.runAnimations();
        EXPECT_EQ(console.lines(), (std::vector<std::string>{"Dismissing sheet view..."}));
    }
    EXPECT_FALSE(*state.descriptionPresented);
    EXPECT_EQ(*state.sheetAction, SheetAction::cancel);

    scene.tap(scene.find<Sample>());
    scene.runAnimations();
    EXPECT_TRUE(*state.descriptionPresented);
    platform::core::Console::Capture console;
    ASSERT_TRUE(scene.swipeDownSheet(0.6));
    scene.runAnimations();
    EXPECT_FALSE(*state.descriptionPresented);
    EXPECT_EQ(*state.sheetAction, SheetAction::cancel);
    EXPECT_TRUE(console.lines().empty());
}

}  // namespace instruments_testing
