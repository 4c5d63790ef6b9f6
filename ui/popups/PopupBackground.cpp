#include "ui/popups/PopupBackground.h"

#include "ui/popups/Zephrin.h"

namespace view = platform::view;

view::View PopupBackground::body(view::Context& context) const {
    using namespace platform::view;
    auto zephrin = context.environmentObject<Zephrin>();
    return Rectangle()
        .fill(Color::rgb(0, 0, 0, 0.3))
        .onTapGesture([zephrin] {
            if (zephrin) zephrin->backgroundWasTapped->send(platform::observe::Void{});
        })
        .accessibilityIdentifier("zephrin_backdrop");
}
