// The sun page's style section against the devserver: the change to the edition, and a refusal.

#include <gtest/gtest.h>

#include "instruments/InstrumentSkinTestSupport.h"
#include "instruments/sun/InstrumentsSunDetailView.h"

namespace {

class SunSkinTest : public instruments_testing::InstrumentSkinTest {
  protected:
    void SetUp() override {
        InstrumentSkinTest::SetUp();
        findCard(12);
    }
    std::unique_ptr<platform::view::testing::Scene> page(std::int64_t skin) {
        // Once the ten days are in, so that the buttons stay where they are.
        auto scene = mount(platform::view::View(
            InstrumentsSunDetailView{{true, row, 5, skin, "", "", "06:00", "18:00", "12:00", "00:00", 0,
                                      "2026-03-10 10:20", "Europe/London", "51.5", "-0.1"}}));
        EXPECT_TRUE(components_testing::drainUntil(*queue, [&] {
            scene->runUntilIdle();
            return *scene->state<InstrumentsSunDetailView>().isAstroDaysLoaded;
        }));
        return scene;
    }
};

}  // namespace

TEST_F(SunSkinTest, TheEditionIsStoredAndTheAppReturnsToThePlacesDashboard) {
    auto scene = page(0);
    tap(*scene, 1);
    ASSERT_TRUE(components_testing::drainUntil(*queue, [&] {
        scene->runUntilIdle();
        return *settings->moveToDashboard;
    }));
    EXPECT_EQ(*settings->selectLocationId, 5);
    EXPECT_EQ(storedSkin(), 1);
}

TEST_F(SunSkinTest, ARefusalChangesNothingAndTheButtonsWorkAgain) {
    ASSERT_TRUE(devserver().setFault(components_testing::nextReply(kPath, 0, R"({"response": 0})")));
    auto scene = page(1);
    const std::size_t before = testing_support::requestCount(devserver(), kPath);
    tap(*scene, 0);
    ASSERT_TRUE(components_testing::drainUntil(*queue, [&] {
        scene->runUntilIdle();
        return testing_support::requestCount(devserver(), kPath) > before && !inFlight(*scene);
    }));
    EXPECT_FALSE(*settings->moveToDashboard);
    EXPECT_EQ(storedSkin(), 0);
}
