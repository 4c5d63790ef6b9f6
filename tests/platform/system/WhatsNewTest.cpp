#include <gtest/gtest.h>

#include "platform/system/WhatsNew.h"
#include "support/TempHome.h"

using platform::system::WhatsNew;
using platform::system::WhatsNewPresenter;

namespace {

std::vector<WhatsNew> content() {
    WhatsNew entry;
    entry.version = WhatsNew::Version{1, 7, 5};
    entry.title = "What's new";
    entry.features = {{"bell.badge", 0xFF3B30, "Notifications", "Alerts for your places"}};
    return {entry};
}

}  // namespace

TEST(WhatsNewTest, VersionTexts) {
    struct Case {
        const char* text;
        WhatsNew::Version expected;
    };
    for (const auto& c : {Case{"1.7.5", {1, 7, 5}}, Case{"2.0", {2, 0, 0}}, Case{"3", {3, 0, 0}},
                          Case{"1.x.5", {0, 0, 0}}, Case{"", {0, 0, 0}}, Case{"-1.2.3", {0, 0, 0}}})
        EXPECT_EQ(WhatsNew::Version::parse(c.text), c.expected) << c.text;
    EXPECT_EQ((WhatsNew::Version{1, 7, 5}).text(), "1.7.5");
}

TEST(WhatsNewTest, ShownOncePerVersionAcrossLaunches) {
    testing_support::TempHome home;
    {
        WhatsNewPresenter presenter(WhatsNew::Version::parse("1.7.5"), content);
        auto shown = presenter.contentToPresent();
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(shown->title, "What's new");
        presenter.markPresented(*shown);
        EXPECT_FALSE(presenter.contentToPresent().has_value());
    }
    WhatsNewPresenter nextLaunch(WhatsNew::Version::parse("1.7.5"), content);
    EXPECT_FALSE(nextLaunch.contentToPresent().has_value());
}

TEST(WhatsNewTest, NothingForAVersionWithoutAnEntry) {
    testing_support::TempHome home;
    WhatsNewPresenter presenter(WhatsNew::Version::parse("1.8.0"), content);
    EXPECT_FALSE(presenter.contentToPresent().has_value());
}
