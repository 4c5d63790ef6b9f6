#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/view/NativeView.h"

namespace platform::system {

class WebPage;

// A web page in WebKit's view with its default configuration. Loading reports when navigation
// starts, finishes or fails. TLS errors fail the load; pages get no file access and no
// developer extras. The engine lives in a service module (see WebEngine.h), loaded when the
// first live view is made. Without a display there is no engine: the view records the URLs
// it was asked to load and reports each as started and finished from the main queue, so
// screens that wait for the page carry on. With a display but without the engine's module,
// every load fails before its page is committed, saying why, and the view shows the reason.
//
//     auto web = std::make_shared<system::WebView>();
//     web->setCallbacks({.finished = [&state](const std::string&) { state.loading = false; }});
//     web->load(url);
//     ... view::NativeView(web).frame(...)
class WebView final : public view::NativeWidget {
  public:
    struct Callbacks {
        std::function<void(const std::string& url)> started = {};
        std::function<void(const std::string& url)> finished = {};
        std::function<void(const std::string& url, const std::string& error)> failed = {};
        // When set, a navigation that fails before its page was committed (no
        // connection, an unknown host, a refused certificate) reports here
        // instead of through `failed`.
        std::function<void(const std::string& url, const std::string& error)> failedBeforeCommit = {};
    };

    // `live` asks for the real engine (it needs a display).
    explicit WebView(bool live = true);
    ~WebView() override;
    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;

    void setCallbacks(Callbacks callbacks) { callbacks_ = std::move(callbacks); }
    void load(const std::string& url);
    // Stops loading and shows the engine's error page with `message`.
    void showError(const std::string& message);
    // A request with the protocol's own caching rules, given up after `timeoutInterval` seconds
    // without an answer.
    void load(const std::string& url, double timeoutInterval);
    // The time-out of each request, in the order of `requestedURLs` (60 for a plain `load`).
    const std::vector<double>& requestedTimeouts() const { return timeouts_; }
    bool isLive() const { return page_ != nullptr; }
    // What it was asked to load, in order.
    const std::vector<std::string>& requestedURLs() const { return requested_; }
    // The error pages it was asked to show, in order.
    const std::vector<std::string>& shownErrors() const { return shownErrors_; }

    GtkWidget* widget() override;
    std::string placeholderLabel() const override;

    // Why a live view has no engine (the module is missing or does not load); empty otherwise.
    const std::string& unavailableReason() const { return unavailable_; }

  private:
    void reportUnavailable(const std::string& url);

    std::unique_ptr<WebPage> page_;
    std::string unavailable_;
    Callbacks callbacks_;
    std::vector<std::string> requested_;
    std::vector<std::string> shownErrors_;
    std::vector<double> timeouts_;
    unsigned timeoutSource_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform::system
