// The sign-in screen in a real window (under Xvfb in the test run), in German, clicked with real X
// input: its terms and privacy footer is one paragraph, and a click on a link's words opens it.
#include <gtest/gtest.h>

#include "SignInScreenSupport.h"
#include "account/LoginView.h"
#include "platform/core/GLibMainQueue.h"
#include "platform/core/Settings.h"
#include "platform/host/WindowHost.h"
#include "platform/system/URLOpener.h"
#include "state/LocalizedString.h"
#include "support/AppLanguage.h"
#include "support/WindowDriver.h"

namespace {

namespace view = platform::view;

// An opener that only writes down what it was asked to open.
struct RecordingOpener final : platform::system::URLOpener {
    bool canOpenURL(const std::string&) const override { return true; }
    void open(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

class LoginWindowTest : public account_testing::DevserverTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(testing_support::WindowDriver::realInputReady());
        DevserverTest::SetUp();
        platform::core::MainQueue::install(std::make_shared<platform::core::GLibMainQueue>());
        platform::system::URLOpener::install(opener);
        platform::core::Settings::set("LEGAL_PAGES_URL", "https://legal.stratovane.example/");
        platform::core::Settings::set("LEGAL_DOCUMENT_NUMBER", "40101");
    }
    void TearDown() override { platform::system::URLOpener::install(nullptr); }

    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
};

std::string text(const char* key) {
    return localizedString(key, "LoginView");
}

TEST_F(LoginWindowTest, TheGermanFooterIsOneParagraphWhoseLinksOpenOnAClick) {
    testing_support::AppLanguage german("de");
    account_testing::AppObjects app;
    app.store->hasLaunchedOnce = true;
    app.network->setStatus(platform::net::PathStatus::unsatisfied);  // the plain grey behind
    platform::host::WindowHost host(app.around(view::View(LoginView{})));
    host.show();
    testing_support::WindowDriver window(host);
    ASSERT_TRUE(window.ready());

    // The footer is one text: its first words and both links are in it.
    const std::string first = text("login_terms_privacy_descr1");
    const std::string terms = text("login_terms_privacy_descr3"),
                      privacy = text("login_terms_privacy_descr5");
    auto footer = [&] {
        return window.shown([&](const view::Node& n) {
            const auto words = n.element().textContent(n);
            return n.element().typeName() == "Text" && words && words->find(first) != std::string::npos &&
                   words->find(terms) != std::string::npos && words->find(privacy) != std::string::npos;
        });
    };
    ASSERT_TRUE(window.runUntil([&] {
        return window.shownIdentifier("login_privacy") && footer() && !host.graph().needsUpdate();
    })) << "no one text holds the footer's words";
    const view::Node& paragraph = *footer();
    const auto info = *view::textLayoutOf(paragraph);
    EXPECT_GE(info.lineCount, 2);
    for (const std::string& line : info.lines) {
        ASSERT_FALSE(line.empty());
        EXPECT_NE(line.front(), ',') << line;
        EXPECT_NE(line.front(), ' ') << line;
    }
    // Each line of a link's words is a whole line of the paragraph: the words before them on that
    // line share its baseline.
    ASSERT_EQ(info.links.size(), 2u);
    const double lineHeight = paragraph.frame().height() / info.lineCount;
    for (const auto& link : info.links) {
        ASSERT_FALSE(link.empty());
        for (const view::Rect& r : link) {
            EXPECT_NEAR(r.height(), lineHeight, 0.25);
            const double line = (r.minY() - paragraph.frame().minY()) / lineHeight;
            EXPECT_NEAR(line, std::round(line), 0.05);
        }
    }

    // Clicks beside the links' words (the space before each, the start of the first line) open
    // nothing; a click on each link's words opens its page.
    for (const auto& link : info.links)
        ASSERT_TRUE(window.mouseClick({link.front().minX() - 2, link.front().midY()}));
    ASSERT_TRUE(window.mouseClick({paragraph.frame().minX() + 1, paragraph.frame().minY() + lineHeight / 2}));
    EXPECT_TRUE(opener->opened.empty());
    ASSERT_TRUE(window.mouseClick(info.links[0].back().center()));
    ASSERT_TRUE(window.runUntil([&] { return opener->opened.size() == 1; }));
    ASSERT_TRUE(window.mouseClick(window.shownIdentifier("login_privacy")->visualFrame().center()));
    ASSERT_TRUE(window.runUntil([&] { return opener->opened.size() == 2; }));
    EXPECT_EQ(opener->opened,
              (std::vector<std::string>{"https://legal.stratovane.example/terms-and-conditions/40101",
                                        "https://legal.stratovane.example/privacy-policy/40101"}));
    host.close();
}

}  // namespace
