// The style section of the anemometer page against the devserver: the skin change, what the
// app does with each reply, and the buttons meanwhile.

#include "instruments/SkinDevserverTest.h"
#include "instruments/anemometer/InstrumentsAnemometerDetailView.h"

namespace {

using AnemometerSkinTest = instruments_testing::SkinDevserverTest<InstrumentsAnemometerDetailView, 16>;

}  // namespace

TEST_F(AnemometerSkinTest, AcceptedTheAppReturnsToThePlacesDashboard) {
    expectAccepted(0, 4);
}

TEST_F(AnemometerSkinTest, RefusedOrUnansweredNothingChangesAndTheButtonsWorkAgain) {
    expectRefusalsChangeNothing(4, 0);
}

TEST_F(AnemometerSkinTest, WhileAChangeIsUnderWayBothButtonsWait) {
    expectButtonsWaitMeanwhile(0, 4);
}
