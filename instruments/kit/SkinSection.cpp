#include "instruments/kit/SkinSection.h"

#include <memory>
#include <utility>

#include "state/LocalizedString.h"
#include "state/UserSettings.h"
#include "ui/AppColor.h"

namespace view = platform::view;

std::string SkinSection::buttonIdentifier(std::int64_t skinId) {
    return "skin_button_" + std::to_string(skinId);
}

SkinSection::Send SkinSection::layoutModel(std::shared_ptr<UserComponentsViewModel> model) {
    return
        [model](std::int64_t id, std::int64_t skin, std::function<void(std::optional<std::int64_t>)> ended) {
            model->updateComponentSkin(
                id, skin, [ended](std::optional<std::int64_t> status) { ended(status); },
                [ended] { ended(std::nullopt); });
        };
}

view::View SkinSection::body(State& state, view::Context& context) const {
    using namespace platform::view;
    auto settings = context.environmentObject<UserSettings>();
    auto weak = context.weak(state);
    std::vector<View> columns;
    for (const Choice& choice : choices) {
        const bool inUse = choice.skinId == skinInUse(state);
        const std::int64_t skin = choice.skinId;
        View label = Text(localizedString(inUse ? inUseKey : useKey, comment))
                         .font(Font::footnote())
                         .bold()
                         .foregroundColor(inUse ? Color::gray() : AppColor::accent())
                         .padding(8)
                         .background(AppColor::hex(0xECECEC, 1))
                         .cornerRadius(20);
        columns.push_back(VStack(alignment::center, std::nullopt,
                                 {View(choice.sample).frame(kSampleWidth, kSampleHeight),
                                  Button([section = *this, &state, weak, settings,
                                          skin] { section.applySkin(state, weak, settings, skin); },
                                         std::move(label))
                                      .disabled(inUse || *state.inFlight)
                                      .accessibilityIdentifier(buttonIdentifier(skin))}));
    }
    return ScrollView(ScrollAxes::horizontal, true,
                      HStack(alignment::center, 10, std::move(columns)).padding(Edge::vertical));
}

void SkinSection::applySkin(State& state, view::WeakState<State> weak, std::shared_ptr<UserSettings> settings,
                            std::int64_t skinId) const {
    if (skinId == skinInUse(state) || *state.inFlight || !send) return;
    state.inFlight = true;
    const std::int64_t place = id_location;
    send(id, skinId, [weak, settings, place, skinId](std::optional<std::int64_t> status) {
        if (auto* s = weak.get()) {
            s->inFlight = false;
            if (status == 1) s->accepted = skinId;
        }
        if (status != 1 || !settings) return;
        settings->selectLocationId = place;
        settings->moveToDashboard = true;
    });
}
