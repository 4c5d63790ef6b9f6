#include "maps/MapBoxWebView.h"

#include "platform/core/Settings.h"
#include "platform/view/Views.h"

platform::view::View TemperatureMapView::body(State& state, platform::view::Context&) const {
    state.webView->load(url, 60);
    return platform::view::NativeView(state.webView);
}

std::string MapBoxWebView::pageAddress() {
    return platform::core::Settings::value("BACKEND_BASE_URL") + "api/1_4/map/index.php";
}

platform::view::View MapBoxWebView::body() const {
    return TemperatureMapView{pageAddress()};
}
