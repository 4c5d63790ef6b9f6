// The UV meter page's style section against the devserver: the skin change, what the app does
// with each reply, and the buttons meanwhile.

#include "instruments/SkinDevserverTest.h"
#include "instruments/uvmeter/InstrumentsUvMeterDetailView.h"

namespace {

class UvMeterSkinTest
    : public instruments_testing::SkinDevserverTest<InstrumentsUvMeterDetailView, CardKind::uvMeter> {
  protected:
    void complete(InstrumentsUvMeterDetailView& page) const override {
        page.sunrise = "06:45";
        page.sunset = "20:10";
    }
};

}  // namespace

TEST_F(UvMeterSkinTest, AcceptedTheAppReturnsToThePlacesDashboard) {
    expectAccepted(CardKind::standardSkin, CardKind::uvMeterEdition);
}

TEST_F(UvMeterSkinTest, RefusedOrUnansweredNothingChangesAndTheButtonsWorkAgain) {
    expectRefusalsChangeNothing(CardKind::uvMeterEdition, CardKind::standardSkin);
}

TEST_F(UvMeterSkinTest, WhileAChangeIsUnderWayBothButtonsWait) {
    expectButtonsWaitMeanwhile(CardKind::standardSkin, CardKind::uvMeterEdition);
}
