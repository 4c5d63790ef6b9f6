#include "settings/SupportView.h"

#include "platform/system/MailComposer.h"
#include "settings/mail/BugReportMailView.h"
#include "settings/mail/FeatureRequestMailView.h"
#include "state/LocalizedString.h"

platform::view::View SupportView::body(State& state, platform::view::Context&) const {
    using namespace platform::view;
    const LayoutSettings& layout = **state.layout;
    auto result = state.result.binding();
    auto row = [&](const char* image, const char* key, platform::view::State<bool>& flag,
                   std::function<View()> composer) {
        View content =
            platform::system::canSendMail()
                ? View(Button([flag = flag.binding()] { flag = !flag.get(); },
                              HStack(alignment::center, std::nullopt,
                                     {SettingsText::icon(image),
                                      SettingsText::label(localizedString(key, "SupportView"), layout)})))
                      .accessibilityIdentifier(key)
                : View(Text(localizedString("support_email_error", "SettingsView"))
                           .foregroundColor(Color::gray()));
        return VStack(alignment::center, std::nullopt, {std::move(content)})
            .sheet(flag.binding(), std::move(composer));
    };
    auto bugFlag = state.isShowingBugReportMailView.binding();
    auto featureFlag = state.isShowingFeatureRequestMailView.binding();
    return Form({SettingsText::section(
                    SettingsText::header(localizedString("support_contact", "SupportView")),
                    Group({row("Settings_bug", "support_bug_report", state.isShowingBugReportMailView,
                               [bugFlag, result] {
                                   return View(BugReportMailView{bugFlag, result});
                               }),
                           row("Settings_request_feature", "support_feature_request",
                               state.isShowingFeatureRequestMailView,
                               [featureFlag, result] {
                                   return View(FeatureRequestMailView{featureFlag, result});
                               })}))})
        .onAppear([&state] { state.layout = std::make_shared<LayoutSettings>(); });
}
