#include "settings/AboutView.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/core/ManualMainQueue.h"
#include "platform/core/Settings.h"
#include "platform/system/URLOpener.h"
#include "platform/view/Pixels.h"
#include "platform/view/testing/Scene.h"
#include "settings/widgets/HomeScreenWidgetCurrentObservationsView.h"
#include "state/LocalizedString.h"
#include "support/TempHome.h"

namespace view = platform::view;

namespace {

// Records what it opens; opens only the schemes it is given.
class RecordingOpener : public platform::system::URLOpener {
public:
    std::set<std::string> schemes;
    std::vector<std::string> opened;
    bool canOpenURL(const std::string& url) const override {
        return schemes.count(url.substr(0, url.find(':'))) > 0;
    }
    void open(const std::string& url) override { opened.push_back(url); }
};

}  // namespace

TEST(AboutViewTest, SocialLinksOpenTheAppOrFallBackToTheWeb) {
    platform::core::Settings::set("FACEBOOK_PAGE_ID", "4242");
    platform::core::Settings::set("REDDIT_WEB_URL", "https://www.reddit.com/");
    platform::core::Settings::set("INSTAGRAM_WEB_URL", "https://www.instagram.com/");
    auto opener = std::make_shared<RecordingOpener>();
    opener->schemes = {"instagram", "fb", "twitter", "reddit"};
    platform::system::URLOpener::install(opener);
    AboutView::openInstagram();
    AboutView::openFacebook();
    AboutView::openX();
    AboutView::openReddit();
    EXPECT_EQ(opener->opened, (std::vector<std::string>{"instagram://user?username=stratovane", "fb://page/?id=4242",
                                                        "twitter://user?screen_name=Stratovane",
                                                        "reddit://r?username=Stratovane"}));
    opener->schemes.clear();
    opener->opened.clear();
    AboutView::openInstagram();
    AboutView::openReddit();
    EXPECT_EQ(opener->opened, (std::vector<std::string>{"https://www.instagram.com/stratovane",
                                                        "https://www.reddit.com/r/Stratovane"}));
    platform::system::URLOpener::install(nullptr);
    platform::core::Settings::reload();
}

TEST(AboutViewTest, TheVersionLineIsTheWordThenShortVersionAndBuild) {
    EXPECT_EQ(AboutView::versionLine(), localizedString("about_version", "AboutView") + " " +
                                            BundleText::shortVersionString() + "(" + BundleText::buildVersionString() +
                                            ")");
    testing_support::TempHome home;
    platform::core::ManualMainQueue::installNew();
    view::testing::Scene scene(AboutView{}, {393, 852});
    scene.runUntilIdle();
    EXPECT_TRUE(scene.findText(AboutView::versionLine()));
}

TEST(AboutViewTest, PreviewsAreStretchedIntoTheirFrames) {
    platform::core::ManualMainQueue::installNew();
    view::testing::Scene scene(HomeScreenWidgetCurrentObservationsView{}, {1024, 852});
    scene.runUntilIdle();
    const auto* small = scene.findIdentifier("widgets_home_screen_current_observations_small");
    const auto* medium = scene.findIdentifier("widgets_home_screen_current_observations_medium");
    ASSERT_TRUE(small && medium);
    EXPECT_EQ(small->frame().size, (view::Size{150, 150}));
    EXPECT_EQ(medium->frame().size, (view::Size{321, 150}));
    // On a wide screen the picture stays at the leading edge of its row.
    EXPECT_LT(medium->visualFrame().origin.x, 100);
}

TEST(AboutViewTest, TheIdentityBlockStandsOnTheFormsOwnGround) {
    testing_support::TempHome home;
    platform::core::ManualMainQueue::installNew();
    for (auto scheme : {view::ColorScheme::light, view::ColorScheme::dark}) {
        view::testing::Scene scene(AboutView{}, {393, 852});
        scene.setEnvironment([&](view::EnvironmentValues& e) { e.colorScheme = scheme; });
        scene.runUntilIdle();
        const auto* instagram = scene.findIdentifier("Settings_about_instagram");
        const auto* terms = scene.findIdentifier("about_terms");
        ASSERT_TRUE(instagram && terms);
        Pixels pixels(scene.graph());
        const auto ground = pixels.at(2, scene.frameOf(instagram).midY());
        // Beside the social icons, inside the row's width: the form's ground, no row of its own.
        const auto beside = pixels.at(30, scene.frameOf(instagram).midY());
        EXPECT_TRUE(near(beside, ground.r, ground.g, ground.b, 2)) << int(scheme);
        // The legal rows keep theirs.
        const auto legal = pixels.at(scene.frameOf(terms).maxX() - 10, scene.frameOf(terms).midY());
        EXPECT_FALSE(near(legal, ground.r, ground.g, ground.b, 2)) << int(scheme);
    }
}
