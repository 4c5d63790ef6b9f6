// The style section of the pluviometer page against the devserver: the skin change, what the
// app does with each reply, and the buttons meanwhile.

#include "instruments/SkinDevserverTest.h"
#include "instruments/pluviometer/InstrumentsPluviometerDetailView.h"

namespace {

using PluviometerSkinTest = instruments_testing::SkinDevserverTest<InstrumentsPluviometerDetailView, 21>;

}  // namespace

TEST_F(PluviometerSkinTest, AcceptedTheAppReturnsToThePlacesDashboard) {
    expectAccepted(0, 5);
}

TEST_F(PluviometerSkinTest, RefusedOrUnansweredNothingChangesAndTheButtonsWorkAgain) {
    expectRefusalsChangeNothing(5, 0);
}

TEST_F(PluviometerSkinTest, WhileAChangeIsUnderWayBothButtonsWait) {
    expectButtonsWaitMeanwhile(0, 5);
}
