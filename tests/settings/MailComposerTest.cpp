#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/Localization.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/system/MailComposer.h"
#include "platform/view/testing/Scene.h"
#include "settings/SupportView.h"
#include "settings/mail/BugReportMailView.h"
#include "settings/mail/SupportMail.h"
#include "state/LocalizedString.h"
#include "support/TempHome.h"

namespace view = platform::view;
using platform::system::MailComposeResult;

namespace {

// A scripted composer handler: answers with the given error and keeps the URIs.
class ScriptedMail : public platform::system::MailHandler {
  public:
    bool canSend = true;
    std::optional<std::string> error;
    std::vector<std::string> opened;
    bool available() const override { return canSend; }
    std::optional<std::string> open(const std::string& uri) override {
        opened.push_back(uri);
        return error;
    }
};

}  // namespace

TEST(MailComposerTest, MailtoEncodesEveryPart) {
    using platform::system::mailtoURI;
    const std::tuple<std::string, std::string, std::string, std::string> cases[] = {
        {"a@b.it", "", "", "mailto:a@b.it"},
        {"a@b.it", "two words", "", "mailto:a@b.it?subject=two%20words"},
        {"a@b.it", "v.1.7(12)", "", "mailto:a@b.it?subject=v.1.7%2812%29"},
        {"a@b.it", "x&body=y", "", "mailto:a@b.it?subject=x%26body%3Dy"},
        {"a@b.it", "why?", "line\nnext", "mailto:a@b.it?subject=why%3F&body=line%0D%0Anext"},
        {"a@b.it", "città", "", "mailto:a@b.it?subject=citt%C3%A0"},
        {"a?cc=x@b.it", "", "", "mailto:a%3Fcc%3Dx@b.it"},
    };
    for (const auto& [to, subject, body, uri] : cases) EXPECT_EQ(mailtoURI({to}, subject, body), uri);
}

TEST(MailComposerTest, TheSupportSubjectCarriesTheVersion) {
    EXPECT_EQ(SupportMail::subject("support_email_bug_report_subject"),
              localizedString("support_email_subject", "SupportView") + " v." + BundleText::appVersionText() +
                  " - " + localizedString("support_email_bug_report_subject", "SupportView"));
}

TEST(MailComposerTest, CancelSendAndALaunchErrorEndTheSheet) {
    struct Case {
        const char* button;
        std::optional<std::string> error;
        MailResult expected;
    };
    const Case cases[] = {
        {"mail_cancel", std::nullopt, MailResult(MailComposeResult::cancelled)},
        {"mail_send", std::nullopt, MailResult(MailComposeResult::sent)},
        {"mail_send", "no program", std::nullopt},
    };
    for (const Case& c : cases) {
        testing_support::TempHome home;
        platform::core::ManualMainQueue::installNew();
        auto mail = std::make_shared<ScriptedMail>();
        mail->error = c.error;
        platform::system::MailHandler::install(mail);
        view::testing::Scene scene(SupportView{}, {393, 852});
        scene.runUntilIdle();
        scene.tap(scene.findIdentifier("support_bug_report"));
        scene.runUntilIdle();
        ASSERT_TRUE(scene.findIdentifier("mail_send")) << scene.dump();
        scene.tap(scene.findIdentifier(c.button));
        scene.runUntilIdle();
        scene.advance(1);
        const auto& state = scene.state<SupportView>();
        EXPECT_FALSE(*state.isShowingBugReportMailView);
        EXPECT_FALSE(scene.findIdentifier("mail_send"));
        ASSERT_TRUE(state.result->has_value());
        if (c.error) {
            auto* error =
                std::get_if<std::shared_ptr<const platform::system::MailComposeError>>(&**state.result);
            ASSERT_TRUE(error && *error);
            EXPECT_EQ((*error)->localizedDescription, *c.error);
        } else {
            EXPECT_EQ(*state.result, c.expected);
        }
        if (std::string(c.button) == "mail_send") {
            ASSERT_EQ(mail->opened.size(), 1u);
            EXPECT_EQ(mail->opened[0].rfind("mailto:" + SupportMail::address(), 0), 0u);
        }
        platform::system::MailHandler::install(nullptr);
    }
}

TEST(MailComposerTest, TheSheetSpeaksTheAppsLanguage) {
    testing_support::TempHome home;
    platform::core::ManualMainQueue::installNew();
    platform::system::MailHandler::install(std::make_shared<ScriptedMail>());
    platform::core::Localization::shared().setLanguage("it");
    view::testing::Scene scene(SupportView{}, {393, 852});
    scene.runUntilIdle();
    scene.tap(scene.findIdentifier("support_bug_report"));
    scene.runUntilIdle();
    for (const char* text : {"Annulla", "Invia", "A:", "Oggetto:"}) EXPECT_TRUE(scene.findText(text)) << text;
    platform::core::Localization::shared().setLanguage("");
    platform::system::MailHandler::install(nullptr);
}

TEST(MailComposerTest, WithoutAMailProgramBothRowsShowTheNotice) {
    testing_support::TempHome home;
    platform::core::ManualMainQueue::installNew();
    auto mail = std::make_shared<ScriptedMail>();
    mail->canSend = false;
    platform::system::MailHandler::install(mail);
    view::testing::Scene scene(SupportView{}, {393, 852});
    scene.runUntilIdle();
    const std::string notice = localizedString("support_email_error", "SettingsView");
    int shown = 0;
    for (const auto& text : scene.texts()) shown += text == notice;
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(scene.findIdentifier("support_bug_report"));
    platform::system::MailHandler::install(nullptr);
}

// GIO reads the desktop's handlers once per process: each case asks in a child of its own.
// Whether a handler is there is asked in a program of its own for each desktop: GIO keeps the
// folders and the handlers it has read for the rest of a process, and a fork would inherit what
// an earlier test of this program made it read.
TEST(MailComposerTest, CanSendMailFollowsTheDesktopHandler) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (bool withHandler : {false, true}) {
        testing_support::TempHome home;
        const auto folder = home.path() / "xdg";
        std::filesystem::create_directories(folder / "applications");
        std::filesystem::create_directories(folder / "config");
        if (withHandler) {
            std::ofstream(folder / "applications" / "test-mail.desktop")
                << "[Desktop Entry]\nType=Application\nName=Test mail\nExec=true %u\n"
                   "MimeType=x-scheme-handler/mailto;\n";
            std::ofstream(folder / "config" / "mimeapps.list")
                << "[Default Applications]\nx-scheme-handler/mailto=test-mail.desktop\n";
        }
        EXPECT_EXIT(
            {
                setenv("XDG_DATA_DIRS", folder.c_str(), 1);
                setenv("XDG_DATA_HOME", folder.c_str(), 1);
                setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
                setenv("XDG_CONFIG_DIRS", (folder / "config").c_str(), 1);
                _exit(platform::system::MailHandler().available() ? 1 : 0);
            },
            testing::ExitedWithCode(withHandler ? 1 : 0), "")
            << "with a handler: " << withHandler;
    }
}
