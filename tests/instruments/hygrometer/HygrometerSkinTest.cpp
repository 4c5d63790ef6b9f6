// The style section of the hygrometer page against the devserver: the skin change, what the
// app does with each reply, and the buttons meanwhile.

#include "instruments/SkinDevserverTest.h"
#include "instruments/hygrometer/InstrumentsHygrometerDetailView.h"

namespace {

using HygrometerSkinTest =
    instruments_testing::SkinDevserverTest<InstrumentsHygrometerDetailView, CardKind::hygrometer>;

}  // namespace

TEST_F(HygrometerSkinTest, AcceptedTheAppReturnsToThePlacesDashboard) {
    expectAccepted(CardKind::standardSkin, CardKind::hygrometerEdition);
}

TEST_F(HygrometerSkinTest, RefusedOrUnansweredNothingChangesAndTheButtonsWorkAgain) {
    expectRefusalsChangeNothing(CardKind::hygrometerEdition, CardKind::standardSkin);
}

TEST_F(HygrometerSkinTest, WhileAChangeIsUnderWayBothButtonsWait) {
    expectButtonsWaitMeanwhile(CardKind::standardSkin, CardKind::hygrometerEdition);
}
