#include "ui/ButtonsPrompt.h"

#include <memory>

#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Locale.h"
#include "platform/core/TimeZone.h"
#include "platform/system/ReviewRequest.h"
#include "state/LocalizedString.h"
#include "state/Store.h"
#include "ui/AppColor.h"
#include "ui/popups/Zephrin.h"
#include "ui/popups/ZephrinReviewImageView.h"

namespace view = platform::view;

namespace {

// The current time as "yyyy-MM-dd HH:mm" in UTC, with fixed (POSIX) digits and
// the Gregorian calendar whatever the device's settings, so it reads back.
std::string nowInUTC() {
    platform::core::DateFormatter formatter("yyyy-MM-dd HH:mm");
    formatter.setLocale(platform::core::Locale::posix());
    formatter.setTimeZone(
        platform::core::TimeZone::fromAbbreviation("UTC").value_or(platform::core::TimeZone::gmt()));
    return formatter.string(platform::core::Clock::now());
}

}  // namespace

view::View ButtonsPrompt::body(view::Context& context) const {
    using namespace platform::view;
    std::shared_ptr<Zephrin> zephrin = context.environmentObject<Zephrin>();
    std::shared_ptr<Store> store = context.environmentObject<Store>();

    auto dismiss = [zephrin] {
        if (zephrin) zephrin->dismissPrompt();
    };
    auto accept = [zephrin, store] {
        if (store) store->reviewUserAnsweredWith_1_6_2 = true;
        if (zephrin) zephrin->dismissPrompt();
        platform::system::ReviewRequest::requestReview();
    };
    auto postpone = [zephrin, store] {
        if (store) store->lastReviewRequestDate_1_6_2 = nowInUTC();
        if (zephrin) zephrin->dismissPrompt();
    };

    return ZephrinButtonsPrompt{
        .headerImage = ZephrinReviewImageView{},
        .headerText = localizedString("review_description", "RateView"),
        .headerTextColor = Color::white(),
        .button1Text = localizedString("review_option_1", "RateView"),
        .button1TextColor = Color::white(),
        .button1Fill = AppColor::ceruleanBlue(),
        .button1Loading = false,
        .button1Action = accept,
        .button2Text = localizedString("review_option_2", "RateView"),
        .button2TextColor = Color::black(),
        .button2Fill = Color::white(),
        .button2Loading = false,
        .button2Action = postpone,
        .buttonStyle = ZephrinButtonsPrompt::ButtonArrangement::verticalStack,
        .dragEnabled = true,
        .dragDismissAction = dismiss,
        .backgroundFill = AppColor::hex(0x3B4B53, 1),
        .backgroundTapAction = dismiss,
        .cornerStyle = ZephrinCornerStyle::capsule,
    };
}
