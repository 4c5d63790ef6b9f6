#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// Turns a web view's navigation events into the two callbacks that move its
// page's loading flag. A start calls `didStart`; a finish calls `didFinish`.
// So that no page stays busy for ever, a failure (before or after the page
// was committed) and a navigation still going `kTimeout` seconds after its
// start also call `didFinish`; the finish the engine sends after a failure is
// not a second one. A committed failure writes its error as one console line;
// a failure before the commit writes nothing, nor does a time-out, which asks
// `onTimeOut` to stop the engine.
class WebViewCoordinator : public std::enable_shared_from_this<WebViewCoordinator> {
  public:
    static constexpr double kTimeout = 60;

    WebViewCoordinator(std::function<void()> didStart, std::function<void()> didFinish)
        : didStart(std::move(didStart)), didFinish(std::move(didFinish)) {}

    std::function<void()> didStart;
    std::function<void()> didFinish;
    // Called when a navigation times out, with the text of the error.
    std::function<void(const std::string&)> onTimeOut;

    void didStartProvisionalNavigation();
    void didFinishNavigation();
    void didFailProvisionalNavigation(const std::string& error);
    void didFailNavigation(const std::string& error);

  private:
    void end();
    bool loading_ = false;
    bool failed_ = false;  // since the last start
    std::uint64_t navigation_ = 0;
};
