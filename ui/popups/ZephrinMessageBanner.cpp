#include "ui/popups/ZephrinMessageBanner.h"

#include "ui/popups/BannerContainer.h"
#include "ui/popups/BannerElementHeader.h"
#include "ui/popups/BannerElementHeadline.h"
#include "ui/popups/BannerElementMessage.h"
#include "ui/popups/BannerElementTopSpacer.h"
#include "ui/popups/TopSafeAreaInset.h"
#include "ui/popups/Zephrin.h"

namespace view = platform::view;

view::View ZephrinMessageBanner::body(view::Context& context) const {
    using namespace platform::view;
    // Held for its change notifications only.
    context.environmentObject<Zephrin>();
    auto content = [banner = *this] {
        return VStack(HorizontalAlignment::center, 7,
                      {
                          BannerElementHeader{banner.headerImage, banner.headerTextLeft,
                                              banner.headerTextRight, banner.headerTextColor},
                          VStack(HorizontalAlignment::center, 2,
                                 {
                                     BannerElementHeadline{banner.headlineText, banner.headlineTextColor},
                                     BannerElementMessage{banner.bannerExpanded, banner.bodyText,
                                                          banner.bodyTextColor},
                                 }),
                      })
            .padding(10);
    };
    const double inset = topSafeAreaInset();
    return VStack(HorizontalAlignment::center, 0,
                  {
                      BannerElementTopSpacer{},
                      BannerContainer{bannerFill, dragEnabled, dragDismissAction, bannerTapAction,
                                      cornerStyle, content},
                  })
        .offset(0, -inset);
}
