#pragma once

#include "settings/mail/MailShareView.h"
#include "settings/mail/SupportMail.h"

// The bug report mail: to the support address, with the app version in its
// subject and an empty body.
struct BugReportMailView {
    platform::view::Binding<bool> isShowing;
    platform::view::Binding<MailResult> result;
    std::vector<std::string> recipients{SupportMail::address()};
    std::string subject = SupportMail::subject("support_email_bug_report_subject");
    std::string messageBody{};

    platform::view::View body() const {
        return MailShareView{isShowing, result, recipients, subject, messageBody};
    }
};
