#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/system/WhatsNew.h"
#include "state/IconNames.h"
#include "state/NetworkMonitor.h"
#include "state/Store.h"
#include "state/UserSettings.h"
#include "ui/popups/ZephrinPacket.h"

// The app object: created once per process, it creates the app-wide models in
// a fixed order, gives this installation its device code on the first launch,
// and handles the URLs that open the app.
class StratovaneApp {
  public:
    StratovaneApp();

    // The popups the window registers: the review prompt.
    ZephrinPacket ratingPopUp;
    // The models every screen sees, alive as long as the app.
    std::shared_ptr<UserSettings> settings;
    std::shared_ptr<Store> store;
    std::shared_ptr<IconNames> iconNames;
    // Created the first time the window content is built, then kept.
    std::shared_ptr<NetworkMonitor> networkMonitor();

    // "URL: <url>" on the console; "stratovane://twilight" (exactly) raises
    // `deepLink_twilight`. Every other URL only brings the app to the front.
    void handleOpenURL(const std::string& url);

    // The what's-new collection: one entry, version 1.7.5.
    static std::vector<platform::system::WhatsNew> whatsNewContent();

  private:
    std::shared_ptr<NetworkMonitor> networkMonitor_;
};
