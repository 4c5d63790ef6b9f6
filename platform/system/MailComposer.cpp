#include "platform/system/MailComposer.h"

#include <gio/gio.h>

#include <sstream>

#include "platform/core/Console.h"
#include "platform/view/LocalizedText.h"

namespace platform::system {

namespace {

bool keeps(unsigned char c, bool address) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || (address && c == '@');
}

std::string encode(const std::string& text, bool address) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (keeps(c, address)) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string crlf(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

std::shared_ptr<MailHandler>& installed() {
    static std::shared_ptr<MailHandler> handler = std::make_shared<MailHandler>();
    return handler;
}

std::vector<std::string> splitAddresses(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, ',')) {
        const auto first = part.find_first_not_of(' ');
        const auto last = part.find_last_not_of(' ');
        if (first != std::string::npos) out.push_back(part.substr(first, last - first + 1));
    }
    return out;
}

std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items) out += (out.empty() ? "" : ", ") + item;
    return out;
}

}  // namespace

std::string mailtoURI(const std::vector<std::string>& recipients, const std::string& subject,
                      const std::string& body) {
    std::string uri = "mailto:";
    for (std::size_t i = 0; i < recipients.size(); ++i) uri += (i ? "," : "") + encode(recipients[i], true);
    std::string query;
    if (!subject.empty()) query += "subject=" + encode(crlf(subject), false);
    if (!body.empty()) query += std::string(query.empty() ? "" : "&") + "body=" + encode(crlf(body), false);
    if (!query.empty()) uri += "?" + query;
    return uri;
}

MailHandler& MailHandler::shared() {
    return *installed();
}

void MailHandler::install(std::shared_ptr<MailHandler> handler) {
    installed() = handler ? std::move(handler) : std::make_shared<MailHandler>();
}

bool MailHandler::available() const {
    GAppInfo* info = g_app_info_get_default_for_uri_scheme("mailto");
    if (!info) return false;
    g_object_unref(info);
    return true;
}

std::optional<std::string> MailHandler::open(const std::string& uri) {
    GError* error = nullptr;
    if (g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) return std::nullopt;
    std::string message = error && error->message ? error->message : "The mail program could not be opened.";
    if (error) g_error_free(error);
    return message;
}

bool canSendMail() {
    return MailHandler::shared().available();
}

MailComposeView::State::State(const MailComposeView& composer)
    : to(this, joined(composer.recipients)),
      subject(this, composer.subject),
      body(this, composer.messageBody) {}

void MailComposeView::send(const std::string& to, const std::string& subject, const std::string& body) const {
    auto error = MailHandler::shared().open(mailtoURI(splitAddresses(to), subject, body));
    if (!didFinish) return;
    if (error) {
        core::Console::print("The mail could not be handed over: " + *error);
        didFinish(MailComposeResult::failed,
                  std::make_shared<const MailComposeError>(MailComposeError{*error}));
    } else {
        didFinish(MailComposeResult::sent, nullptr);
    }
}

view::View MailComposeView::body(State& state, view::Context&) const {
    using namespace platform::view;
    auto composer = *this;
    auto field = [](const char* label, View input) {
        return HStack(alignment::center, std::nullopt,
                      {Text(platformText(label)).foregroundColor(Color::gray()), std::move(input)})
            .padding(Edge::vertical, 10);
    };
    auto rule = [] { return Rectangle().fill(Color(0xC6C6C8)).frame(std::nullopt, 0.5); };
    return VStack(alignment::leading, 0,
                  {
                      HStack({View(Button(
                                       [composer] {
                                           if (composer.didFinish)
                                               composer.didFinish(MailComposeResult::cancelled, nullptr);
                                       },
                                       Text(platformText("Cancel"))))
                                  .accessibilityIdentifier("mail_cancel"),
                              Spacer(),
                              View(Button([composer,
                                           &state] { composer.send(*state.to, *state.subject, *state.body); },
                                          Text(platformText("Send")).bold()))
                                  .accessibilityIdentifier("mail_send")})
                          .padding(Edge::vertical, 12),
                      Text(*state.subject).font(Font::title2()).bold().lineLimit(2).padding(Edge::bottom, 8),
                      field("To:", View(TextField(std::string(""), state.to.binding()))
                                       .accessibilityIdentifier("mail_to")),
                      rule(),
                      field("Subject:", View(TextField(std::string(""), state.subject.binding()))
                                            .accessibilityIdentifier("mail_subject")),
                      rule(),
                      View(TextField(std::string(""), state.body.binding()))
                          .accessibilityIdentifier("mail_body")
                          .padding(Edge::vertical, 10),
                      Spacer(),
                  })
        .padding(Edge::horizontal, 16)
        .frame({.maxWidth = infinity, .maxHeight = infinity})
        .background(Color::adaptive(Color::white(), Color(0x1C1C1E)));
}

}  // namespace platform::system
