#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/system/MailComposer.h"
#include "platform/view/Views.h"

// The outcome of the last mail: empty until a composer finishes.
using MailResult = std::optional<platform::system::MailComposeOutcome>;

// A prepared mail in the composer sheet, with the presenter's recipients,
// subject and body. When the composer finishes, its coordinator writes the
// outcome to `result` (the error when it reported one, else its result) and
// then clears `isShowing`, which closes the sheet. The mail is made once per
// presentation: later values do not reach a composer on show.
struct MailShareView {
    platform::view::Binding<bool> isShowing;
    platform::view::Binding<MailResult> result;
    std::vector<std::string> recipients;
    std::string subject;
    std::string messageBody;

    struct Coordinator {
        platform::view::Binding<bool> isShowing;
        platform::view::Binding<MailResult> result;
        void mailComposeControllerDidFinish(
            platform::system::MailComposeResult outcome,
            std::shared_ptr<const platform::system::MailComposeError> error) const;
    };

    platform::view::View body() const;
};
