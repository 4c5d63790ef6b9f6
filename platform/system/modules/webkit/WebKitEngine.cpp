// The web engine's service module (stratovane-webkit): WebView's pages on WebKitGTK.
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include "platform/system/WebEngine.h"

namespace {

using platform::system::WebEngine;
using platform::system::WebPage;

class WebKitPage final : public WebPage {
  public:
    explicit WebKitPage(Events events) : events_(std::move(events)) {
        view_ = webkit_web_view_new();
        g_object_ref_sink(view_);
        WebKitSettings* settings = webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view_));
        webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
        webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
        webkit_settings_set_enable_developer_extras(settings, FALSE);
        if (WebKitNetworkSession* session = webkit_web_view_get_network_session(WEBKIT_WEB_VIEW(view_)))
            webkit_network_session_set_tls_errors_policy(session, WEBKIT_TLS_ERRORS_POLICY_FAIL);
        g_signal_connect(view_, "load-changed", G_CALLBACK(&WebKitPage::loadChanged), this);
        g_signal_connect(view_, "load-failed", G_CALLBACK(&WebKitPage::loadFailed), this);
    }

    ~WebKitPage() override {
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

    GtkWidget* widget() override { return view_; }
    void load(const std::string& url) override {
        webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view_), url.c_str());
    }
    void stop() override { webkit_web_view_stop_loading(WEBKIT_WEB_VIEW(view_)); }
    bool isLoading() const override { return webkit_web_view_is_loading(WEBKIT_WEB_VIEW(view_)); }
    void showHtml(const std::string& html) override {
        const char* uri = webkit_web_view_get_uri(WEBKIT_WEB_VIEW(view_));
        webkit_web_view_load_alternate_html(WEBKIT_WEB_VIEW(view_), html.c_str(), uri ? uri : "about:blank",
                                            nullptr);
    }

  private:
    static void loadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
        auto* self = static_cast<WebKitPage*>(data);
        if (!self->events_.changed) return;
        const char* uri = webkit_web_view_get_uri(view);
        const std::string url = uri ? uri : "";
        if (event == WEBKIT_LOAD_STARTED)
            self->events_.changed(Load::started, url);
        else if (event == WEBKIT_LOAD_COMMITTED)
            self->events_.changed(Load::committed, url);
        else if (event == WEBKIT_LOAD_FINISHED)
            self->events_.changed(Load::finished, url);
    }
    static gboolean loadFailed(WebKitWebView*, WebKitLoadEvent event, gchar* uri, GError* error,
                               gpointer data) {
        auto* self = static_cast<WebKitPage*>(data);
        const std::string message = error && error->message ? error->message : "load failed";
        const bool committed = event == WEBKIT_LOAD_COMMITTED || event == WEBKIT_LOAD_FINISHED;
        const bool stopped = g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED);
        if (self->events_.failed) self->events_.failed(committed, stopped, uri ? uri : "", message);
        return FALSE;  // the engine shows its own error page
    }

    GtkWidget* view_ = nullptr;
    Events events_;
};

class WebKitEngine final : public WebEngine {
  public:
    std::unique_ptr<WebPage> makePage(WebPage::Events events) const override {
        return std::make_unique<WebKitPage>(std::move(events));
    }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const WebEngine* stratovane_web_engine() {
    static const WebKitEngine engine;
    return &engine;
}
