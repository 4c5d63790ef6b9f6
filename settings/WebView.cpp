#include "settings/WebView.h"

WebView::State::State(const WebView& view) {
    // Make the coordinator, then the platform view, then load.
    auto binding = view.showLoading;
    coordinator =
        std::make_shared<WebViewCoordinator>([binding] { binding = true; }, [binding] { binding = false; });
    web = std::make_shared<platform::system::WebView>();
    connect(*web, coordinator);
    std::weak_ptr<platform::system::WebView> weakWeb = web;
    coordinator->onTimeOut = [weakWeb](const std::string& error) {
        if (auto w = weakWeb.lock()) w->showError(error);
    };
    if (view.url) web->load(*view.url);
}

void WebView::connect(platform::system::WebView& web,
                      const std::shared_ptr<WebViewCoordinator>& coordinator) {
    std::weak_ptr<WebViewCoordinator> weak = coordinator;
    web.setCallbacks({
        .started =
            [weak](const std::string&) {
                if (auto c = weak.lock()) c->didStartProvisionalNavigation();
            },
        .finished =
            [weak](const std::string&) {
                if (auto c = weak.lock()) c->didFinishNavigation();
            },
        .failed =
            [weak](const std::string&, const std::string& error) {
                if (auto c = weak.lock()) c->didFailNavigation(error);
            },
        .failedBeforeCommit =
            [weak](const std::string&, const std::string& error) {
                if (auto c = weak.lock()) c->didFailProvisionalNavigation(error);
            },
    });
}

platform::view::View WebView::body(State& state, platform::view::Context&) const {
    using namespace platform::view;
    return View(NativeView(state.web)).frame({.maxWidth = infinity, .maxHeight = infinity});
}
