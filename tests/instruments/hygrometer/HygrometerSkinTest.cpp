// The style section of the hygrometer page against the devserver: the skin change, what the
// app does with each reply, and the buttons meanwhile.

#include "instruments/SkinDevserverTest.h"
#include "instruments/hygrometer/InstrumentsHygrometerDetailView.h"

namespace {

using HygrometerSkinTest = instruments_testing::SkinDevserverTest<InstrumentsHygrometerDetailView, 5>;

}  // namespace

TEST_F(HygrometerSkinTest, AcceptedTheAppReturnsToThePlacesDashboard) {
    expectAccepted(0, 2);
}

TEST_F(HygrometerSkinTest, RefusedOrUnansweredNothingChangesAndTheButtonsWorkAgain) {
    expectRefusalsChangeNothing(2, 0);
}

TEST_F(HygrometerSkinTest, WhileAChangeIsUnderWayBothButtonsWait) {
    expectButtonsWaitMeanwhile(0, 2);
}
