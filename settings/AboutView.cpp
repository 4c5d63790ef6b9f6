#include "settings/AboutView.h"

#include "platform/core/Settings.h"
#include "platform/system/URLOpener.h"
#include "settings/InformationAddresses.h"
#include "settings/web/PrivacyPolicyView.h"
#include "settings/web/TermsAndConditionsView.h"
#include "state/LocalizedString.h"
#include "ui/AppColor.h"

namespace {
constexpr const char* kInstagramAccount = "stratovane";
constexpr const char* kFacebookAccount = "stratovane";
constexpr const char* kXAccount = "Stratovane";
constexpr const char* kRedditAccount = "Stratovane";
}  // namespace

void AboutView::openSocial(const std::string& appLink, const char* webSetting, const std::string& webTail) {
    auto& opener = platform::system::URLOpener::shared();
    if (opener.canOpenURL(appLink)) return opener.open(appLink);
    if (auto web = InformationAddresses::social(webSetting, webTail)) opener.open(*web);
}

void AboutView::openInstagram() {
    openSocial(std::string("instagram://user?username=") + kInstagramAccount, "INSTAGRAM_WEB_URL",
               kInstagramAccount);
}

void AboutView::openFacebook() {
    openSocial("fb://page/?id=" + platform::core::Settings::value("FACEBOOK_PAGE_ID"), "FACEBOOK_WEB_URL",
               kFacebookAccount);
}

void AboutView::openX() {
    openSocial(std::string("twitter://user?screen_name=") + kXAccount, "X_WEB_URL", kXAccount);
}

void AboutView::openReddit() {
    openSocial(std::string("reddit://r?username=") + kRedditAccount, "REDDIT_WEB_URL",
               std::string("r/") + kRedditAccount);
}

std::string AboutView::versionLine() {
    return localizedString("about_version", "AboutView") + " " + BundleText::appVersionText();
}

platform::view::View AboutView::body(State& state, platform::view::Context&) const {
    using namespace platform::view;
    const LayoutSettings& layout = **state.layout;
    auto social = [](const char* asset, void (*action)()) {
        return View(Image(asset).resizable())
            .frame(35, 35)
            .clipShape(Circle())
            .onTapGesture(action)
            .accessibilityIdentifier(asset);
    };
    View identity = HStack(
        alignment::center, std::nullopt,
        {Spacer(), View(Image("logo").resizable()).frame(90, 90).cornerRadius(20),
         VStack(alignment::leading, 2,
                {SettingsText::styled(localizedString("global_title", "Global"), layout, TextStyle::title2,
                                      TextStyle::title2)
                     .bold(),
                 SettingsText::styled(localizedString("about_build_in_italy", "AboutView"), layout,
                                      TextStyle::subheadline, TextStyle::subheadline)
                     .foregroundColor(Color::secondary()),
                 SettingsText::styled(versionLine(), layout, TextStyle::subheadline, TextStyle::subheadline)
                     .foregroundColor(Color::secondary())}),
         Spacer()});
    View icons = HStack({Spacer(),
                         HStack(alignment::center, 10,
                                {social("Settings_about_instagram", &AboutView::openInstagram),
                                 social("Settings_about_facebook", &AboutView::openFacebook),
                                 social("Settings_about_x", &AboutView::openX),
                                 social("Settings_about_reddit", &AboutView::openReddit)})
                             .padding(),
                         Spacer()});
    auto legal = [&](const std::string& title, View destination, const char* id) {
        return View(NavigationLink(
                        SettingsText::page(std::move(destination), title),
                        HStack({SettingsText::styled(title, layout, TextStyle::callout, TextStyle::headline)
                                    .foregroundColor(AppColor::adaptiveText())})))
            .accessibilityIdentifier(id);
    };
    const std::string terms = localizedString("terms_privacy_terms_and_conditions", "TermsPrivacyView");
    const std::string privacy = localizedString("terms_privacy_privacy_policy", "TermsPrivacyView");
    return Form({SettingsText::section(View(), VStack(alignment::center, std::nullopt, {identity, icons})
                                                   .listRowBackground(Color::clear())),
                 SettingsText::section(SettingsText::header(localizedString("about_legal", "AboutView")),
                                       Group({legal(terms, View(TermsAndConditionsView{}), "about_terms"),
                                              legal(privacy, View(PrivacyPolicyView{}), "about_privacy")}))})
        .dynamicTypeSize(DynamicTypeSize::xSmall | DynamicTypeSize::xxxLarge)
        .onAppear([&state] { state.layout = std::make_shared<LayoutSettings>(); });
}
