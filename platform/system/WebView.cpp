#include "platform/system/WebView.h"

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include "platform/core/Console.h"
#include "platform/core/MainQueue.h"
#include "platform/view/Display.h"

namespace platform::system {

struct WebView::Signals {
    static void loadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
        auto* self = static_cast<WebView*>(data);
        const char* uri = webkit_web_view_get_uri(view);
        const std::string url = uri ? uri : "";
        if (event == WEBKIT_LOAD_STARTED && self->callbacks_.started) self->callbacks_.started(url);
        if (event == WEBKIT_LOAD_FINISHED && self->callbacks_.finished) self->callbacks_.finished(url);
    }
    static gboolean loadFailed(WebKitWebView*, WebKitLoadEvent event, gchar* uri, GError* error, gpointer data) {
        auto* self = static_cast<WebView*>(data);
        const std::string message = error && error->message ? error->message : "load failed";
        // A load this view stopped itself (its time-out, an error page shown in its place) is
        // no failure of the page.
        if (!g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED))
            core::consoleLog("Web page failed to load: ", message);
        const bool committed = event == WEBKIT_LOAD_COMMITTED || event == WEBKIT_LOAD_FINISHED;
        if (!committed && self->callbacks_.failedBeforeCommit)
            self->callbacks_.failedBeforeCommit(uri ? uri : "", message);
        else if (self->callbacks_.failed)
            self->callbacks_.failed(uri ? uri : "", message);
        return FALSE;  // the engine shows its own error page
    }
};

WebView::WebView(bool live) {
    if (!live || !view::displayAvailable()) return;
    view_ = webkit_web_view_new();
    g_object_ref_sink(view_);
    WebKitSettings* settings = webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view_));
    webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
    webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    if (WebKitNetworkSession* session = webkit_web_view_get_network_session(WEBKIT_WEB_VIEW(view_)))
        webkit_network_session_set_tls_errors_policy(session, WEBKIT_TLS_ERRORS_POLICY_FAIL);
    g_signal_connect(view_, "load-changed", G_CALLBACK(&Signals::loadChanged), this);
    g_signal_connect(view_, "load-failed", G_CALLBACK(&Signals::loadFailed), this);
}

WebView::~WebView() {
    *alive_ = false;
    if (timeoutSource_) g_source_remove(timeoutSource_);
    if (!view_) return;
    g_signal_handlers_disconnect_by_data(view_, this);
    webkit_web_view_stop_loading(WEBKIT_WEB_VIEW(view_));
    if (GtkWidget* parent = gtk_widget_get_parent(view_)) {
        if (GTK_IS_WINDOW(parent))
            gtk_window_set_child(GTK_WINDOW(parent), nullptr);
        else
            gtk_widget_unparent(view_);
    }
    g_object_unref(view_);
}

void WebView::load(const std::string& url) { load(url, 60); }

void WebView::load(const std::string& url, double timeoutInterval) {
    requested_.push_back(url);
    timeouts_.push_back(timeoutInterval);
    if (view_) {
        webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view_), url.c_str());
        // A page still loading past its time-out is stopped, as a request's time-out ends it.
        if (timeoutSource_) g_source_remove(timeoutSource_);
        timeoutSource_ = g_timeout_add(guint(timeoutInterval * 1000), [](gpointer data) -> gboolean {
            auto* self = static_cast<WebView*>(data);
            self->timeoutSource_ = 0;
            if (webkit_web_view_is_loading(WEBKIT_WEB_VIEW(self->view_))) webkit_web_view_stop_loading(WEBKIT_WEB_VIEW(self->view_));
            return G_SOURCE_REMOVE;
        }, this);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    core::mainAsync([this, alive, url] {
        if (!alive.lock()) return;
        if (callbacks_.started) callbacks_.started(url);
        if (alive.lock() && callbacks_.finished) callbacks_.finished(url);
    });
}

void WebView::showError(const std::string& message) {
    shownErrors_.push_back(message);
    if (!view_) return;
    webkit_web_view_stop_loading(WEBKIT_WEB_VIEW(view_));
    gchar* escaped = g_markup_escape_text(message.c_str(), -1);
    const std::string page = std::string("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head>"
                                         "<body style=\"font-family: sans-serif; padding: 24px; color: #555\">"
                                         "<p>") + escaped + "</p></body></html>";
    g_free(escaped);
    const char* uri = webkit_web_view_get_uri(WEBKIT_WEB_VIEW(view_));
    webkit_web_view_load_alternate_html(WEBKIT_WEB_VIEW(view_), page.c_str(), uri ? uri : "about:blank", nullptr);
}

GtkWidget* WebView::widget() {
    return view_;
}

std::string WebView::placeholderLabel() const {
    return requested_.empty() ? "Web page" : "Web page: " + requested_.back();
}

}  // namespace platform::system
