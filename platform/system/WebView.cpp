#include "platform/system/WebView.h"

#include <glib.h>

#include "platform/core/Console.h"
#include "platform/core/MainQueue.h"
#include "platform/core/ServiceModule.h"
#include "platform/system/WebEngine.h"
#include "platform/view/Display.h"

namespace platform::system {

namespace {

constexpr const char* kModule = "webkit";

// The engine of the web engine's module, loaded by the first live view; null when it is not there.
const WebEngine* engine() {
    return core::ServiceModule::service<WebEngine>(kModule, "stratovane_web_engine");
}

}  // namespace

WebView::WebView(bool live) {
    if (!live || !view::displayAvailable()) return;
    const WebEngine* web = engine();
    if (!web) {
        unavailable_ = "the web engine is not installed (" + core::ServiceModule::fileName(kModule) + ")";
        return;
    }
    WebPage::Events events;
    events.changed = [this](WebPage::Load event, const std::string& url) {
        if (event == WebPage::Load::started && callbacks_.started) callbacks_.started(url);
        if (event == WebPage::Load::finished && callbacks_.finished) callbacks_.finished(url);
    };
    // The view writes no console line for a failed load: what is worth a line (a committed
    // navigation that fails) is its owner's to say, through `failed`.
    events.failed = [this](bool committed, bool /*stopped*/, const std::string& url,
                           const std::string& message) {
        if (!committed && callbacks_.failedBeforeCommit)
            callbacks_.failedBeforeCommit(url, message);
        else if (callbacks_.failed)
            callbacks_.failed(url, message);
    };
    page_ = web->makePage(std::move(events));
}

WebView::~WebView() {
    *alive_ = false;
    if (timeoutSource_) g_source_remove(timeoutSource_);
    page_.reset();
}

void WebView::load(const std::string& url) {
    load(url, 60);
}

void WebView::load(const std::string& url, double timeoutInterval) {
    requested_.push_back(url);
    timeouts_.push_back(timeoutInterval);
    if (page_) {
        page_->load(url);
        // A page still loading past its time-out is stopped, as a request's time-out ends it.
        if (timeoutSource_) g_source_remove(timeoutSource_);
        timeoutSource_ = g_timeout_add(
            guint(timeoutInterval * 1000),
            [](gpointer data) -> gboolean {
                auto* self = static_cast<WebView*>(data);
                self->timeoutSource_ = 0;
                if (self->page_->isLoading()) self->page_->stop();
                return G_SOURCE_REMOVE;
            },
            this);
        return;
    }
    if (!unavailable_.empty()) {
        reportUnavailable(url);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    core::mainAsync([this, alive, url] {
        if (!alive.lock()) return;
        if (callbacks_.started) callbacks_.started(url);
        if (alive.lock() && callbacks_.finished) callbacks_.finished(url);
    });
}

void WebView::reportUnavailable(const std::string& url) {
    core::consoleLog("Web page failed to load: ", unavailable_);
    std::weak_ptr<bool> alive = alive_;
    core::mainAsync([this, alive, url] {
        if (!alive.lock()) return;
        if (callbacks_.failedBeforeCommit)
            callbacks_.failedBeforeCommit(url, unavailable_);
        else if (callbacks_.failed)
            callbacks_.failed(url, unavailable_);
    });
}

void WebView::showError(const std::string& message) {
    shownErrors_.push_back(message);
    if (!page_) return;
    page_->stop();
    gchar* escaped = g_markup_escape_text(message.c_str(), -1);
    const std::string page = std::string(
                                 "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head>"
                                 "<body style=\"font-family: sans-serif; padding: 24px; color: #555\">"
                                 "<p>") +
                             escaped + "</p></body></html>";
    g_free(escaped);
    page_->showHtml(page);
}

GtkWidget* WebView::widget() {
    return page_ ? page_->widget() : nullptr;
}

std::string WebView::placeholderLabel() const {
    if (!unavailable_.empty()) return "Web page unavailable: " + unavailable_;
    return requested_.empty() ? "Web page" : "Web page: " + requested_.back();
}

}  // namespace platform::system
