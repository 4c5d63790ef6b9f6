#include <gtest/gtest.h>

#include <set>

#include "platform/core/ManualMainQueue.h"
#include "platform/core/Settings.h"
#include "platform/system/URLOpener.h"
#include "platform/view/Pixels.h"
#include "platform/view/testing/Scene.h"
#include "settings/AboutView.h"
#include "settings/widgets/HomeScreenWidgetCurrentObservationsView.h"
#include "settings/widgets/HomeScreenWidgetForecastView.h"
#include "settings/widgets/LockScreenWidgetCurrentObservationsView.h"
#include "settings/widgets/LockScreenWidgetForecastView.h"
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
    EXPECT_EQ(opener->opened,
              (std::vector<std::string>{"instagram://user?username=stratovane", "fb://page/?id=4242",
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
                                            BundleText::shortVersionString() + "(" +
                                            BundleText::buildVersionString() + ")");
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

TEST(AboutViewTest, EveryPreviewIsDrawnIntoItsFrameWithRoundedCorners) {
    platform::core::ManualMainQueue::installNew();
    struct Case {
        view::View page;
        const char* picture;
        view::Size size;
    };
    const Case cases[] = {
        {HomeScreenWidgetCurrentObservationsView{},
         "widgets_home_screen_current_observations_small",
         {150, 150}},
        {HomeScreenWidgetCurrentObservationsView{},
         "widgets_home_screen_current_observations_medium",
         {321, 150}},
        {HomeScreenWidgetForecastView{}, "widgets_home_screen_forecast_small", {150, 150}},
        {LockScreenWidgetCurrentObservationsView{},
         "widgets_lock_screen_current_observations_small",
         {150, 150}},
        {LockScreenWidgetForecastView{}, "widgets_lock_screen_forecast_small", {150, 150}},
    };
    for (const auto& c : cases) {
        view::testing::Scene scene(c.page, {393, 852});
        scene.runUntilIdle();
        const auto* node = scene.findIdentifier(c.picture);
        ASSERT_TRUE(node) << c.picture;
        const view::Rect r = scene.frameOf(node);
        EXPECT_EQ(r.size, c.size) << c.picture;
        Pixels pixels(scene.graph());
        const auto row = pixels.at(r.minX() - 4, r.midY());
        auto isRow = [&](Pixels::RGBA p) { return near(p, row.r, row.g, row.b, 6); };
        // The picture's own ground fills the frame to its edges, but for the corners, cut at a radius of 25.
        for (auto inside : {pixels.at(r.minX() + 2, r.midY()), pixels.at(r.maxX() - 2, r.midY()),
                            pixels.at(r.midX(), r.minY() + 2), pixels.at(r.midX(), r.maxY() - 2),
                            pixels.at(r.minX() + 9, r.minY() + 9)})
            EXPECT_FALSE(isRow(inside)) << c.picture;
        for (auto corner : {pixels.at(r.minX() + 3, r.minY() + 3), pixels.at(r.maxX() - 3, r.minY() + 3),
                            pixels.at(r.minX() + 3, r.maxY() - 3), pixels.at(r.maxX() - 3, r.maxY() - 3)})
            EXPECT_TRUE(isRow(corner)) << c.picture;
    }
}
