#include "ui/popups/ZephrinPopupsModifier.h"

#include <utility>
#include <vector>

#include "ui/popups/PopupBackground.h"

namespace view = platform::view;

namespace {

const view::AnyTransition& promptTransition() {
    static const auto transition = view::AnyTransition::asymmetric(
        view::AnyTransition::move(view::Edge::bottom), view::AnyTransition::move(view::Edge::bottom));
    return transition;
}

const view::AnyTransition& bannerTransition() {
    static const auto transition = view::AnyTransition::asymmetric(
        view::AnyTransition::move(view::Edge::top), view::AnyTransition::move(view::Edge::top));
    return transition;
}

const view::AnyTransition& backdropTransition() {
    static const auto transition = view::AnyTransition::opacity();
    return transition;
}

bool isCurrent(const std::optional<ZephrinPopupType>& current, const ZephrinPopupType& name) {
    return current && *current == name;
}

// The prompt layer: the backdrop while any prompt is current (also during the
// pause between two prompts), and the current prompt once the pause is over.
struct PopupViewBuilder {
    view::View body(view::Context& context) const {
        using namespace platform::view;
        auto zephrin = context.environmentObject<Zephrin>();
        if (!zephrin) return EmptyView();
        const auto& current = zephrin->currentPrompt();
        std::vector<View> prompts;
        for (std::size_t i = 0; i < zephrin->promptViews().size(); ++i) {
            const bool shown = zephrin->popupShouldShow() && isCurrent(current, zephrin->promptNames()[i]);
            prompts.push_back(If(shown, zephrin->promptViews()[i].transition(promptTransition())));
        }
        return ZStack({
            If(current.has_value(), View(PopupBackground{}).transition(backdropTransition())),
            ZStack(std::move(prompts)).zIndex(1),
        });
    }
};

// The banner layer: the current banner at the top edge, no backdrop.
struct BannerViewBuilder {
    view::View body(view::Context& context) const {
        using namespace platform::view;
        auto zephrin = context.environmentObject<Zephrin>();
        if (!zephrin) return EmptyView();
        const auto& current = zephrin->currentBanner();
        std::vector<View> banners;
        for (std::size_t i = 0; i < zephrin->bannerViews().size(); ++i) {
            const bool shown = zephrin->bannerShouldShow() && isCurrent(current, zephrin->bannerNames()[i]);
            banners.push_back(If(shown, zephrin->bannerViews()[i].transition(bannerTransition())));
            banners.push_back(If(shown, Spacer()));
        }
        return VStack(std::move(banners));
    }
};

}  // namespace

view::View ZephrinPopupsModifier::body() const {
    using namespace platform::view;
    return ZStack({
                      content.zIndex(0),
                      View(PopupViewBuilder{}).zIndex(1),
                      View(BannerViewBuilder{}).zIndex(2),
                  })
        .environmentObject(zephrin);
}

view::View zephrinPopups(view::View content, const ZephrinPacket& packet) {
    return ZephrinPopupsModifier{std::move(content), std::make_shared<Zephrin>(packet.popups)};
}
