// The style section of the anemometer page against the devserver: the skin change, what the
// app does with each reply, and the buttons meanwhile.

#include "instruments/SkinDevserverTest.h"
#include "instruments/anemometer/InstrumentsAnemometerDetailView.h"

namespace {

using AnemometerSkinTest =
    instruments_testing::SkinDevserverTest<InstrumentsAnemometerDetailView, CardKind::anemometer>;

}  // namespace

TEST_F(AnemometerSkinTest, AcceptedTheAppReturnsToThePlacesDashboard) {
    expectAccepted(CardKind::standardSkin, CardKind::anemometerEdition);
}

TEST_F(AnemometerSkinTest, RefusedOrUnansweredNothingChangesAndTheButtonsWorkAgain) {
    expectRefusalsChangeNothing(CardKind::anemometerEdition, CardKind::standardSkin);
}

TEST_F(AnemometerSkinTest, WhileAChangeIsUnderWayBothButtonsWait) {
    expectButtonsWaitMeanwhile(CardKind::standardSkin, CardKind::anemometerEdition);
}
