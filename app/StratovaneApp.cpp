#include "app/StratovaneApp.h"

#include "platform/core/Console.h"
#include "platform/core/UUID.h"
#include "state/LocalizedString.h"
#include "ui/AppColor.h"
#include "ui/ButtonsPrompt.h"

namespace {
constexpr std::uint32_t kRed = 0xFF3B30;
}  // namespace

StratovaneApp::StratovaneApp()
    : ratingPopUp([] { return ZephrinBuilder::buildBlock(ButtonsPrompt{}); }),
      settings(std::make_shared<UserSettings>()),
      store(std::make_shared<Store>()),
      iconNames(std::make_shared<IconNames>()) {
    // First launch: this installation gets its device code, and a sign-in
    // without an account that an older version left behind is to be ended.
    if (store->uuId.get().empty()) {
        store->uuId = platform::core::UUID().lowercased();
        settings->logOutUnregisteredUser = true;
    }
}

std::shared_ptr<NetworkMonitor> StratovaneApp::networkMonitor() {
    if (!networkMonitor_) networkMonitor_ = std::make_shared<NetworkMonitor>();
    return networkMonitor_;
}

void StratovaneApp::handleOpenURL(const std::string& url) {
    platform::core::Console::print("URL: " + url);
    if (url == "stratovane://twilight") settings->deepLink_twilight = 1;
}

std::vector<platform::system::WhatsNew> StratovaneApp::whatsNewContent() {
    platform::system::WhatsNew entry;
    entry.version = {1, 7, 5};
    entry.title = localizedString("whats_new_feature_title", "What's new");
    entry.features.push_back({"bell.badge", kRed, localizedString("whats_new_feature_1_title", "What's new"),
                              localizedString("whats_new_feature_1_subtitle", "What's new")});
    entry.primaryAction = {localizedString("whats_new_primary_action_title", "What's new"),
                           AppColor::accentValue, 0xFFFFFF};
    return {entry};
}
