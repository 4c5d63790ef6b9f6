// Every edition's sheet in the dark appearance: its navigation bar takes the dark sheet's
// ground, and the instrument's name on it shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "instruments/anemometer/InstrumentsAnemometerBrisalDescriptionView.h"
#include "instruments/hygrometer/InstrumentsHygrometerOdrinDescriptionView.h"
#include "instruments/kit/EditionDescriptionSheet.h"
#include "instruments/pluviometer/InstrumentsPluviometerQuentaDescriptionView.h"
#include "instruments/sun/InstrumentsSunSabrelDescriptionView.h"
#include "instruments/uvmeter/InstrumentsUvMeterTessorDescriptionView.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/view/Pixels.h"
#include "platform/view/testing/Scene.h"
#include "state/LocalizedString.h"

namespace view = platform::view;

namespace {

// A page that shows an edition's sheet from the start.
struct SheetHost {
    EditionSheetValues values;
    struct State : view::ViewState {
        view::State<bool> presented{this, true};
        view::State<SheetAction> action{this, SheetAction::nothing};
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        auto presented = state.presented.binding();
        auto action = state.action.binding();
        const EditionSheetValues v = values;
        return VStack({Text(std::string("page")), Spacer()})
            .frame({.maxWidth = infinity})
            .sheet(presented, [presented, action, v] {
                return View(EditionDescriptionSheet{presented, action, v});
            });
    }
};

}  // namespace

TEST(EditionSheetsAppearanceTest, InTheDarkAppearanceEachSheetsTitleShowsOnItsBar) {
    const std::vector<std::pair<const char*, EditionSheetValues>> sheets = {
        {"Odrin", InstrumentsHygrometerOdrinDescriptionView::values()},
        {"Brisal", InstrumentsAnemometerBrisalDescriptionView::values()},
        {"Tessor", InstrumentsUvMeterTessorDescriptionView::values()},
        {"Quenta", InstrumentsPluviometerQuentaDescriptionView::values()},
        {"Sabrel", InstrumentsSunSabrelDescriptionView::values()},
    };
    for (const auto& [name, values] : sheets) {
        SCOPED_TRACE(name);
        platform::core::ManualMainQueue::installNew();
        view::testing::Scene scene(SheetHost{values}, {393, 852});
        scene.setEnvironment([](view::EnvironmentValues& e) { e.colorScheme = view::ColorScheme::dark; });
        scene.runAnimations();
        const view::Node* title = scene.findText(localizedString(values.titleKey, "components"));
        ASSERT_TRUE(title) << scene.dump();
        const view::Rect frame = title->visualFrame();
        const Pixels pixels(scene.graph());
        // The bar's ground just before the title, and the title's own pixels on it.
        const Pixels::RGBA bar = pixels.at(frame.minX() - 4, frame.midY());
        EXPECT_LT((bar.r + bar.g + bar.b) / 3, 80) << bar.r << " " << bar.g << " " << bar.b;
        EXPECT_GT(pixels.coverage(frame, bar), 0.05);
    }
}
