#pragma once

#include <functional>
#include <memory>
#include <string>

typedef struct _GtkWidget GtkWidget;

namespace platform::system {

// What WebView asks of the web engine, which lives in its own service module
// (stratovane-webkit, on WebKitGTK) so that the program loads the engine only when a page is
// first shown. The module knows nothing of the rest of the platform: it reports through the
// events it is given.
class WebPage {
  public:
    enum class Load { started, committed, finished };
    struct Events {
        std::function<void(Load, const std::string& url)> changed = {};
        // `committed`: whether the page had been committed when the navigation failed; `stopped`:
        // the load was cancelled, as stopping it or showing other content in its place does.
        std::function<void(bool committed, bool stopped, const std::string& url, const std::string& message)>
            failed = {};
    };

    virtual ~WebPage() = default;
    // The engine's view, owned by the page (taken out of its parent when the page goes).
    virtual GtkWidget* widget() = 0;
    virtual void load(const std::string& url) = 0;
    virtual void stop() = 0;
    virtual bool isLoading() const = 0;
    // Shows `html` in place of the present page, under its address.
    virtual void showHtml(const std::string& html) = 0;
};

class WebEngine {
  public:
    virtual ~WebEngine() = default;
    // A page with the engine's default configuration, TLS errors failing the load, no file
    // access and no developer extras.
    virtual std::unique_ptr<WebPage> makePage(WebPage::Events events) const = 0;
};

// The module's one entry: extern "C" const WebEngine* stratovane_web_engine(), the one object of the service.

}  // namespace platform::system
