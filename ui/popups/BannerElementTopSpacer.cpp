#include "ui/popups/BannerElementTopSpacer.h"

#include "ui/popups/TopSafeAreaInset.h"

namespace view = platform::view;

view::View BannerElementTopSpacer::body() const {
    using namespace platform::view;
    return Rectangle()
        .fill(Color::clear())
        .frame({.maxWidth = infinity, .minHeight = topSafeAreaInset(), .maxHeight = topSafeAreaInset()});
}
