#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/view/Views.h"

namespace platform::system {

// How a composer ended. There is no outbox here: Send hands the mail to the
// desktop's mail program, so `saved` never occurs.
enum class MailComposeResult { cancelled, saved, sent, failed };

struct MailComposeError {
    std::string localizedDescription;
};

// A finished composer: its result, or the error it reported.
using MailComposeOutcome = std::variant<MailComposeResult, std::shared_ptr<const MailComposeError>>;

// An RFC 6068 "mailto:" URI: the addresses joined by ",", then "subject" and
// "body" (each left out when empty), every part percent-encoded (a blank as
// "%20", line ends as "%0D%0A"). The body travels as plain text.
std::string mailtoURI(const std::vector<std::string>& recipients, const std::string& subject,
                      const std::string& body);

// What opens "mailto:" URIs: the program installs the desktop's (GIO's
// default handler for the scheme); tests install a scripted one.
class MailHandler {
  public:
    virtual ~MailHandler() = default;
    static MailHandler& shared();
    static void install(std::shared_ptr<MailHandler> handler);

    // Whether a program handles the "mailto" scheme.
    virtual bool available() const;
    // Opens `uri` in that program; the launch error, or nothing.
    virtual std::optional<std::string> open(const std::string& uri);
};

// Whether a composer can send: a handler for "mailto" exists.
bool canSendMail();

// The composer sheet: To, Subject and the message, with Cancel and Send.
// Cancel reports `cancelled`; Send opens the mail through the handler and
// reports `sent`, or the launch error. The message given is the mail's body
// as text (an HTML body is sent as its text).
struct MailComposeView {
    std::vector<std::string> recipients;
    std::string subject;
    std::string messageBody;
    std::function<void(MailComposeResult, std::shared_ptr<const MailComposeError>)> didFinish;

    struct State : view::ViewState {
        view::State<std::string> to;
        view::State<std::string> subject;
        view::State<std::string> body;
        explicit State(const MailComposeView& composer);
    };

    view::View body(State& state, view::Context& context) const;
    // What Send does with the fields.
    void send(const std::string& to, const std::string& subject, const std::string& body) const;
};

}  // namespace platform::system
