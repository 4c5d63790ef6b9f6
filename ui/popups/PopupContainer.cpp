#include "ui/popups/PopupContainer.h"

#include <algorithm>
#include <cmath>

#include "ui/popups/PopupElementBackdrop.h"
#include "ui/popups/Zephrin.h"

namespace view = platform::view;

double PopupContainer::popupWidth(double width) {
    return std::min(maxPopupWidth, width - 2 * minHorizontalPadding);
}

double PopupContainer::resistedOffset(double translationHeight) {
    return translationHeight >= 0 ? translationHeight : 35 * std::atan(translationHeight * 0.01);
}

view::View PopupContainer::body(State& state, view::Context& context) const {
    using namespace platform::view;
    auto zephrin = context.environmentObject<Zephrin>();
    const auto dragSpring = Animation::spring(0.15, 0.85, 0.25);

    View reader = GeometryReader([self = *this, &state, dragSpring](const GeometryProxy& proxy) {
        const double height = proxy.size.height;
        View card = ZStack({self.content ? self.content() : EmptyView()})
                        .frame(popupWidth(proxy.size.width))
                        .background(View(PopupElementBackdrop{self.backgroundFill, self.cornerStyle}))
                        .offset(0, resistedOffset(state.translation->height));
        if (self.dragEnabled) {
            card = card.gesture(
                DragGesture{.minimumDistance = 10}
                    .onChanged([&state, dragSpring](const DragGesture::Value& value) {
                        withAnimation(dragSpring, [&] { state.translation = value.translation; });
                    })
                    .onEnded([&state, dragSpring, height,
                              action = self.dragDismissAction](const DragGesture::Value& value) {
                        withAnimation(dragSpring, [&] { state.translation = Size{}; });
                        if (height > 0 && value.translation.height / height > dragDismissThreshold && action)
                            action();
                    }));
        }
        return ZStack({card}).frame(proxy.size.width, proxy.size.height);
    });
    if (!zephrin) return reader;
    return reader.onReceive(zephrin->backgroundWasTapped,
                            [action = backgroundTapAction](const platform::observe::Void&) {
                                if (action) action();
                            });
}
