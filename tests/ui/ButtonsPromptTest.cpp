// The review prompt shown in the popup overlay: what its two buttons store in
// `Store` and whether they ask for a review; a drag or a backdrop tap only
// closes it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Locale.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/TimeZone.h"
#include "platform/system/ReviewRequest.h"
#include "platform/view/testing/Scene.h"
#include "state/LocalizedString.h"
#include "state/Store.h"
#include "support/TempHome.h"
#include "ui/ButtonsPrompt.h"
#include "ui/SnapshotPath.h"
#include "ui/ZephrinOverlayProbe.h"
#include "ui/popups/Zephrin.h"
#include "ui/popups/ZephrinPacket.h"
#include "ui/popups/ZephrinPopupsModifier.h"

namespace view = platform::view;
using platform::core::Clock;
using platform::core::Date;
using platform::core::TimeZone;
using platform::system::ReviewRequest;
using view::testing::Scene;

namespace {

// The app's window: the overlay with the review prompt, `Store` outside it.
class ButtonsPromptTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::core::ManualMainQueue::installNew();
        // 10:07:30 in Rome's winter time is 09:07 UTC.
        TimeZone::setDefault(*TimeZone::named("Europe/Rome"));
        Clock::pin(Date{1709629650});
        store = std::make_shared<Store>();
        const ZephrinPacket ratingPopUp([] { return ZephrinBuilder::buildBlock(ButtonsPrompt{}); });
        scene = std::make_unique<Scene>(
            zephrinPopups(ZephrinOverlayProbe{controller}, ratingPopUp).environmentObject(store),
            view::Size{393, 852});
        scene->runUntilIdle();
        (*controller)->showPrompt<ButtonsPrompt>();
        scene->runUntilIdle();
        scene->runAnimations();
        requestsBefore = ReviewRequest::requestCount();
    }
    void TearDown() override {
        scene.reset();
        Clock::unpin();
        TimeZone::resetDefault();
    }

    const view::Node* headline() const {
        return scene->findText(localizedString("review_description", "RateView"));
    }
    void settle() {
        scene->runUntilIdle();
        scene->runAnimations();
    }

    testing_support::TempHome home;
    std::shared_ptr<Store> store;
    std::shared_ptr<std::shared_ptr<Zephrin>> controller = std::make_shared<std::shared_ptr<Zephrin>>();
    std::unique_ptr<Scene> scene;
    int requestsBefore = 0;
};

}  // namespace

TEST_F(ButtonsPromptTest, ShowsTheInvitationAndTwoButtonsOverTheContent) {
    ASSERT_TRUE(headline()) << scene->dump();
    EXPECT_TRUE(scene->findText(localizedString("review_option_1", "RateView")));
    EXPECT_TRUE(scene->findText(localizedString("review_option_2", "RateView")));
    EXPECT_TRUE(scene->findIdentifier("zephrin_backdrop"));
    EXPECT_TRUE(scene->findText("screen content"));
    EXPECT_TRUE(scene->writePNG(snapshotPath("rating-prompt.png")));
    // Button 1 above button 2.
    EXPECT_LT(scene->frameOf(scene->findText(localizedString("review_option_1", "RateView"))).origin.y,
              scene->frameOf(scene->findText(localizedString("review_option_2", "RateView"))).origin.y);
}

TEST_F(ButtonsPromptTest, TheFirstButtonStoresTheAnswerClosesAndAsksForAReview) {
    scene->tap(scene->findText(localizedString("review_option_1", "RateView")));
    EXPECT_TRUE(store->reviewUserAnsweredWith_1_6_2.get());
    EXPECT_FALSE((*controller)->currentPrompt());
    EXPECT_EQ(ReviewRequest::requestCount(), requestsBefore + 1);
    EXPECT_EQ(store->lastReviewRequestDate_1_6_2.get(), "");
    settle();
    EXPECT_FALSE(headline());
    EXPECT_FALSE(scene->findIdentifier("zephrin_backdrop"));
    EXPECT_TRUE(Store().reviewUserAnsweredWith_1_6_2.get());  // written through to the user defaults
}

TEST_F(ButtonsPromptTest, TheSecondButtonStoresTheUTCMinuteAndClosesWithoutAReview) {
    scene->tap(scene->findText(localizedString("review_option_2", "RateView")));
    EXPECT_EQ(store->lastReviewRequestDate_1_6_2.get(), "2024-03-05 09:07");
    EXPECT_FALSE(store->reviewUserAnsweredWith_1_6_2.get());
    EXPECT_FALSE((*controller)->currentPrompt());
    EXPECT_EQ(ReviewRequest::requestCount(), requestsBefore);
    settle();
    EXPECT_FALSE(headline());
    EXPECT_EQ(Store().lastReviewRequestDate_1_6_2.get(), "2024-03-05 09:07");
}

TEST_F(ButtonsPromptTest, ABackdropTapOrADragAwayOnlyCloses) {
    scene->tapAt({10, 10});  // the dimmed screen above the card
    EXPECT_FALSE((*controller)->currentPrompt());
    settle();
    EXPECT_FALSE(headline());

    (*controller)->showPrompt<ButtonsPrompt>();
    settle();
    ASSERT_TRUE(headline());
    scene->drag(headline(), {0, 200});  // 23 % of the height: springs back
    settle();
    EXPECT_TRUE((*controller)->currentPrompt());
    scene->drag(headline(), {0, 300});  // 35 %: dismissed
    settle();
    EXPECT_FALSE((*controller)->currentPrompt());
    EXPECT_FALSE(headline());

    EXPECT_FALSE(store->reviewUserAnsweredWith_1_6_2.get());
    EXPECT_EQ(store->lastReviewRequestDate_1_6_2.get(), "");
    EXPECT_EQ(ReviewRequest::requestCount(), requestsBefore);
}

TEST_F(ButtonsPromptTest, TheStoredMinuteReadsBackWhateverTheDeviceLocale) {
    for (const char* locale : {"fa_IR", "ar_EG", "th_TH", "ja_JP@calendar=japanese"}) {
        platform::core::Locale::setCurrent(platform::core::Locale(locale));
        store->lastReviewRequestDate_1_6_2 = "";
        (*controller)->showPrompt<ButtonsPrompt>();
        settle();
        ASSERT_TRUE(headline()) << locale;
        scene->tap(scene->findText(localizedString("review_option_2", "RateView")));
        EXPECT_EQ(store->lastReviewRequestDate_1_6_2.get(), "2024-03-05 09:07") << locale;
        platform::core::DateFormatter reader("yyyy-MM-dd HH:mm");
        reader.setLocale(platform::core::Locale::posix());
        reader.setTimeZone(TimeZone::gmt());
        const auto read = reader.date(store->lastReviewRequestDate_1_6_2.get());
        ASSERT_TRUE(read) << locale;
        EXPECT_EQ(read->timeIntervalSince1970, 1709629620) << locale;
        settle();
    }
    platform::core::Locale::setCurrent(std::nullopt);
}
