#include "settings/mail/MailShareView.h"

void MailShareView::Coordinator::mailComposeControllerDidFinish(
    platform::system::MailComposeResult outcome,
    std::shared_ptr<const platform::system::MailComposeError> error) const {
    if (error)
        result = MailResult(platform::system::MailComposeOutcome(std::move(error)));
    else
        result = MailResult(platform::system::MailComposeOutcome(outcome));
    isShowing = false;
}

platform::view::View MailShareView::body() const {
    Coordinator coordinator{isShowing, result};
    return platform::system::MailComposeView{
        recipients, subject, messageBody,
        [coordinator](platform::system::MailComposeResult outcome,
                      std::shared_ptr<const platform::system::MailComposeError> error) {
            coordinator.mailComposeControllerDidFinish(outcome, std::move(error));
        }};
}
