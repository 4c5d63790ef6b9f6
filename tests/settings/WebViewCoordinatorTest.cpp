#include <gtest/gtest.h>

#include "platform/core/Console.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/view/testing/Scene.h"
#include "settings/LegalWebView.h"
#include "settings/LoadingWebPage.h"
#include "settings/WebView.h"
#include "settings/WebViewCoordinator.h"

namespace {

// A scripted engine: each letter one event. s start, f finish, p failure before
// the commit, c committed failure, t the time-out's wait.
struct Case {
    const char* events;
    bool loadingAfter;
    std::vector<std::string> lines;
};

}  // namespace

TEST(WebViewCoordinatorTest, EventSequencesMoveTheFlagAndTheLog) {
    const Case cases[] = {
        {"", false, {}},
        {"s", true, {}},
        {"sf", false, {}},
        {"sp", false, {}},
        {"sc", false, {"boom"}},
        {"scf", false, {"boom"}},  // the engine's finish after a failure is no
                                   // second report
        {"spfs", true, {}},        // a later navigation starts again
        {"st", false, {}},         // a time-out is a failure before the commit: no line
        {"sft", false, {}},        // finished in time
        {"ss", true, {}},
    };
    for (const Case& c : cases) {
        auto queue = platform::core::ManualMainQueue::installNew();
        bool loading = false;
        int finishes = 0;
        auto coordinator = std::make_shared<WebViewCoordinator>([&] { loading = true; },
                                                                [&] {
                                                                    loading = false;
                                                                    ++finishes;
                                                                });
        std::vector<std::string> stopped;
        coordinator->onTimeOut = [&](const std::string& error) { stopped.push_back(error); };
        platform::core::Console::Capture console;
        for (const char* e = c.events; *e; ++e) {
            switch (*e) {
                case 's':
                    coordinator->didStartProvisionalNavigation();
                    break;
                case 'f':
                    coordinator->didFinishNavigation();
                    break;
                case 'p':
                    coordinator->didFailProvisionalNavigation("no connection");
                    break;
                case 'c':
                    coordinator->didFailNavigation("boom");
                    break;
                case 't':
                    queue->advance(WebViewCoordinator::kTimeout);
                    break;
            }
        }
        EXPECT_EQ(loading, c.loadingAfter) << c.events;
        EXPECT_EQ(console.lines(), c.lines) << c.events;
        // The time-out stops the engine, which shows its error page.
        const bool timedOut = std::string(c.events) == "st";
        EXPECT_EQ(stopped,
                  timedOut ? std::vector<std::string>{"The request timed out."} : std::vector<std::string>{})
            << c.events;
        // A failure's finish is not counted twice.
        if (std::string(c.events) == "scf") {
            EXPECT_EQ(finishes, 1);
        }
    }
}

TEST(WebViewCoordinatorTest, TheLoadingPageShowsItsIndicatorOnlyWhileLoading) {
    platform::core::ManualMainQueue::installNew();
    platform::view::testing::Scene scene(LoadingWebPage{"https://example.org/roadmap"}, {393, 700});
    // Headless, the engine reports the start and the finish from the main queue.
    EXPECT_FALSE(scene.findIdentifier("web_loading"));
    scene.runUntilIdle();
    EXPECT_FALSE(*scene.state<LoadingWebPage>().showLoading);
    EXPECT_FALSE(scene.findIdentifier("web_loading"));
    // A start without a finish shows the black 100 x 100 indicator in the middle.
    auto& web = scene.state<WebView>();
    web.coordinator->didStartProvisionalNavigation();
    scene.runUntilIdle();
    const auto* indicator = scene.findIdentifier("web_loading");
    ASSERT_TRUE(indicator);
    EXPECT_EQ(indicator->frame().size, (platform::view::Size{100, 100}));
    EXPECT_NEAR(indicator->frame().origin.x + 50, 393 / 2.0, 0.5);
    web.coordinator->didFinishNavigation();
    scene.runUntilIdle();
    EXPECT_FALSE(scene.findIdentifier("web_loading"));
    EXPECT_EQ(web.web->requestedURLs(), std::vector<std::string>{"https://example.org/roadmap"});
}

TEST(WebViewCoordinatorTest, ALegalPageReloadsOnEachUpdateALoadingPageNever) {
    platform::core::ManualMainQueue::installNew();
    struct Host {
        int generation = 0;
        std::string url;
        platform::view::View body() const {
            return platform::view::VStack(
                {platform::view::Text(std::to_string(generation)), LegalWebView{url}, LoadingWebPage{url}});
        }
    };
    platform::view::testing::Scene scene(Host{0, "https://example.org/terms"}, {393, 700});
    scene.runUntilIdle();
    const auto& legal = scene.state<LegalWebView>();
    const auto& loading = scene.state<WebView>();
    const auto before = legal.web->requestedURLs().size();
    EXPECT_GE(before, 1u);
    scene.graph().setRoot(Host{1, "https://example.org/other"});
    scene.runUntilIdle();
    EXPECT_GT(legal.web->requestedURLs().size(), before);
    EXPECT_EQ(loading.web->requestedURLs(), std::vector<std::string>{"https://example.org/terms"});
}
