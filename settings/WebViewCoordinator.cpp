#include "settings/WebViewCoordinator.h"

#include "platform/core/Console.h"
#include "platform/core/MainQueue.h"

void WebViewCoordinator::didStartProvisionalNavigation() {
    loading_ = true;
    failed_ = false;
    const std::uint64_t navigation = ++navigation_;
    std::weak_ptr<WebViewCoordinator> weak = weak_from_this();
    platform::core::mainAsyncAfter(kTimeout, [weak, navigation] {
        auto self = weak.lock();
        if (!self || self->navigation_ != navigation || !self->loading_) return;
        // A time-out ends the navigation before its page was committed: nothing is logged.
        const std::string error = "The request timed out.";
        self->failed_ = true;
        self->end();
        if (self->onTimeOut) self->onTimeOut(error);
    });
    if (didStart) didStart();
}

void WebViewCoordinator::didFinishNavigation() {
    if (failed_) {  // the engine's own end of a navigation that failed
        failed_ = false;
        return;
    }
    end();
}

void WebViewCoordinator::didFailProvisionalNavigation(const std::string&) {
    failed_ = true;
    end();
}

void WebViewCoordinator::didFailNavigation(const std::string& error) {
    platform::core::Console::print(error);
    failed_ = true;
    end();
}

void WebViewCoordinator::end() {
    loading_ = false;
    if (didFinish) didFinish();
}
