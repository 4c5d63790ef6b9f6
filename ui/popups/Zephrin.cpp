#include "ui/popups/Zephrin.h"

#include <algorithm>

#include "platform/core/Console.h"
#include "platform/core/MainQueue.h"

namespace view = platform::view;

Zephrin::Zephrin(const ZephrinBucket& popups) {
    const std::size_t count = std::min({popups.views.size(), popups.names.size(), popups.types.size()});
    for (std::size_t i = 0; i < count; ++i) {
        const auto& kind = popups.types[i].kind;
        if (kind == ZephrinPopupKind::buttonsPrompt || kind == ZephrinPopupKind::getTextPrompt ||
            kind == ZephrinPopupKind::messagePrompt) {
            promptViews_.push_back(popups.views[i]);
            promptNames_.push_back(popups.names[i]);
        } else if (kind == ZephrinPopupKind::messageBanner) {
            bannerViews_.push_back(popups.views[i]);
            bannerNames_.push_back(popups.names[i]);
        } else {
            platform::core::consoleLog("Could not add zephrin popup \"", zephrinTypeName(popups.names[i]),
                                       "\" because its body type does not match a valid zephrin popup type.");
        }
    }
}

const std::shared_ptr<Zephrin>& Zephrin::shared() {
    static const std::shared_ptr<Zephrin> controller = std::make_shared<Zephrin>();
    return controller;
}

void Zephrin::publish() {
    view::withAnimation(spring(), [this] { objectWillChange.send(); });
}

// The change is announced before the value is stored: the re-render it causes
// runs later on the main queue and reads the stored value.
void Zephrin::setCurrentPrompt(std::optional<ZephrinPopupType> prompt) {
    popupShouldShow_ = !currentPrompt_ || !prompt;
    updatePromptVisibility();
    publish();
    currentPrompt_ = prompt;
}

void Zephrin::dismissPrompt() {
    if (currentPrompt_) setCurrentPrompt(std::nullopt);
}

void Zephrin::updatePromptVisibility() {
    if (popupShouldShow_) {
        publish();
        return;
    }
    // Hide now, show again after the pause. Pending pauses are never
    // cancelled: the first one to end lets the current prompt in.
    auto self = weak_from_this().lock();
    if (!self) {  // not held by a shared_ptr: nothing could keep it alive for the pause
        popupShouldShow_ = true;
        updatePromptVisibility();
        return;
    }
    platform::core::mainAsyncAfter(delayAmount, [self] {
        self->popupShouldShow_ = true;
        self->updatePromptVisibility();
    });
}

void Zephrin::setCurrentBanner(std::optional<ZephrinPopupType> banner) {
    bannerShouldShow_ = !currentBanner_ || !banner;
    updateBannerVisibility();
    publish();
    currentBanner_ = banner;
}

void Zephrin::dismissBanner() {
    if (currentBanner_) setCurrentBanner(std::nullopt);
}

void Zephrin::updateBannerVisibility() {
    if (bannerShouldShow_) {
        publish();
        return;
    }
    auto self = weak_from_this().lock();
    if (!self) {  // not held by a shared_ptr: nothing could keep it alive for the pause
        bannerShouldShow_ = true;
        updateBannerVisibility();
        return;
    }
    platform::core::mainAsyncAfter(delayAmount, [self] {
        self->bannerShouldShow_ = true;
        self->updateBannerVisibility();
    });
}
