// The UV meter page's style section against the devserver: the change to the edition and back,
// and the buttons while a change is under way.

#include <gtest/gtest.h>

#include "instruments/InstrumentSkinTestSupport.h"
#include "instruments/uvmeter/InstrumentsUvMeterDetailView.h"

namespace {

class UvMeterSkinTest : public instruments_testing::InstrumentSkinTest {
  protected:
    void SetUp() override {
        InstrumentSkinTest::SetUp();
        findCard(11);
    }
    std::unique_ptr<platform::view::testing::Scene> page(std::int64_t skin) {
        return mount(platform::view::View(
            InstrumentsUvMeterDetailView{{true, row, 5, skin, {}, 0}, "06:45", "20:10"}));
    }
};

}  // namespace

TEST_F(UvMeterSkinTest, TheEditionIsStoredAndTheAppReturnsToThePlacesDashboard) {
    auto scene = page(0);
    tap(*scene, 3);
    ASSERT_TRUE(components_testing::drainUntil(*queue, [&] {
        scene->runUntilIdle();
        return *settings->moveToDashboard;
    }));
    EXPECT_EQ(*settings->selectLocationId, 5);
    EXPECT_EQ(storedSkin(), 3);
}

TEST_F(UvMeterSkinTest, WhileAChangeIsUnderWayBothButtonsWaitAndARefusalChangesNothing) {
    auto refusal = components_testing::nextReply(kPath, 0, R"({"response": 0})");
    refusal.delayMs = 400;
    refusal.count = 1;
    ASSERT_TRUE(devserver().setFault(refusal));
    auto scene = page(3);
    const std::size_t before = testing_support::requestCount(devserver(), kPath);
    tap(*scene, 0);
    ASSERT_TRUE(inFlight(*scene));
    tap(*scene, 0);
    ASSERT_TRUE(components_testing::drainUntil(*queue, [&] {
        scene->runUntilIdle();
        return !inFlight(*scene);
    }));
    EXPECT_EQ(testing_support::requestCount(devserver(), kPath), before + 1);
    EXPECT_FALSE(*settings->moveToDashboard);
    EXPECT_EQ(storedSkin(), 0) << "the devserver's default; the refused change did not reach it";
}
