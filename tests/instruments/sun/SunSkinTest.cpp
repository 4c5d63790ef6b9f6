// The sun page's style section against the devserver: the skin change, what the app does with
// each reply, and the buttons meanwhile.

#include "instruments/SkinDevserverTest.h"
#include "instruments/sun/InstrumentsSunDetailView.h"

namespace {

class SunSkinTest : public instruments_testing::SkinDevserverTest<InstrumentsSunDetailView, CardKind::sun> {
  protected:
    void complete(InstrumentsSunDetailView& page) const override {
        page.sunrise = "06:00";
        page.sunset = "18:00";
        page.solar_noon = "12:00";
        page.nadir = "00:00";
        page.localtime = "2026-03-10 10:20";
        page.timezone_id = "Europe/London";
        page.lat = "51.5";
        page.lon = "-0.1";
    }
    // Once the ten days are in, so that the buttons stay where they are.
    bool loaded(platform::view::testing::Scene& scene) const override {
        return *scene.state<InstrumentsSunDetailView>().isAstroDaysLoaded;
    }
};

}  // namespace

TEST_F(SunSkinTest, AcceptedTheAppReturnsToThePlacesDashboard) {
    expectAccepted(CardKind::standardSkin, CardKind::sunEdition);
}

TEST_F(SunSkinTest, RefusedOrUnansweredNothingChangesAndTheButtonsWorkAgain) {
    expectRefusalsChangeNothing(CardKind::sunEdition, CardKind::standardSkin);
}

TEST_F(SunSkinTest, WhileAChangeIsUnderWayBothButtonsWait) {
    expectButtonsWaitMeanwhile(CardKind::standardSkin, CardKind::sunEdition);
}
