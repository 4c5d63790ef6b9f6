// The style section of the pluviometer page against the devserver: the skin change, what the
// app does with each reply, and the buttons meanwhile.

#include "instruments/SkinDevserverTest.h"
#include "instruments/pluviometer/InstrumentsPluviometerDetailView.h"

namespace {

using PluviometerSkinTest =
    instruments_testing::SkinDevserverTest<InstrumentsPluviometerDetailView, CardKind::pluviometer>;

}  // namespace

TEST_F(PluviometerSkinTest, AcceptedTheAppReturnsToThePlacesDashboard) {
    expectAccepted(CardKind::standardSkin, CardKind::pluviometerEdition);
}

TEST_F(PluviometerSkinTest, RefusedOrUnansweredNothingChangesAndTheButtonsWorkAgain) {
    expectRefusalsChangeNothing(CardKind::pluviometerEdition, CardKind::standardSkin);
}

TEST_F(PluviometerSkinTest, WhileAChangeIsUnderWayBothButtonsWait) {
    expectButtonsWaitMeanwhile(CardKind::standardSkin, CardKind::pluviometerEdition);
}
