#pragma once

#include <string>

#include "platform/view/Views.h"
#include "settings/SettingsText.h"

// The about page: the logo with the app's name, where it was built and its
// version; the four social icons, each opening the product's profile in the
// network's app when a program handles its link, else on the network's web
// site; and the terms and the privacy policy.
struct AboutView {
    struct State : platform::view::ViewState {
        LayoutSlot layout{this, std::make_shared<LayoutSettings>()};
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    static void openInstagram();
    static void openFacebook();
    static void openX();
    static void openReddit();
    // "<version word> <short>(<build>)".
    static std::string versionLine();

  private:
    // Opens `appLink` when it can be opened, else the web profile.
    static void openSocial(const std::string& appLink, const char* webSetting, const std::string& webTail);
};
