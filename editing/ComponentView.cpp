#include "editing/ComponentView.h"

#include <algorithm>

#include "components/CardKind.h"
#include "platform/core/Console.h"
#include "ui/FontPointSize.h"
#include "ui/ImageLookup.h"

using namespace platform::view;
using platform::core::Console;

namespace {

View preview(const std::string& name) {
    auto picture = ImageLookup::imageNamed(name);
    // No asset of that name: the tile keeps the picture's place, empty.
    View shown = picture ? View(picture->resizable()) : View(Rectangle().fill(Color::clear()));
    return shown.frame(80, 80).clipShape(RoundedRectangle(15));
}

// The check mark of a chosen tile: a white disc behind the blue symbol, ringed in white.
View selectionMark() {
    return ZStack(alignment::center,
                  {
                      Capsule(RoundedCornerStyle::continuous).fill(Color::white()).frame(20, 20),
                      Image::systemName("checkmark.circle.fill")
                          .resizable()
                          .frame(20, 20)
                          .foregroundColor(Color::blue()),
                      Capsule(RoundedCornerStyle::continuous).stroke(Color::white(), 2).frame(20, 20),
                  });
}

}  // namespace

bool ComponentView::isEssentialComponent(std::int64_t id) {
    const CardKind::Facts* kind = CardKind::factsOf(id);
    return kind && kind->essential;
}

std::string ComponentView::listText(const std::vector<std::int64_t>& ids) {
    std::string text = "[";
    for (std::size_t i = 0; i < ids.size(); ++i) text += (i ? ", " : "") + std::to_string(ids[i]);
    return text + "]";
}

void ComponentView::removeOwnId() const {
    auto ids = selected_components.get();
    ids.erase(std::remove(ids.begin(), ids.end(), id_components), ids.end());
    selected_components.set(std::move(ids));
}

void ComponentView::appendOwnId() const {
    // Once at most: a second append would send the kind twice.
    auto ids = selected_components.get();
    ids.erase(std::remove(ids.begin(), ids.end(), id_components), ids.end());
    ids.push_back(id_components);
    selected_components.set(std::move(ids));
}

void ComponentView::toggleSelection(State& state) const {
    if (!isDisabled) state.isSelected = !*state.isSelected;
    if (*state.isSelected && !isDisabled)
        appendOwnId();
    else
        removeOwnId();
    canAdd.set(!selected_components.get().empty());
    Console::print(listText(selected_components.get()));
}

void ComponentView::deselectOnPlaceChange(State& state) const {
    state.isSelected = false;
}

void ComponentView::applyEssentialSelection(State& state) const {
    if (isEssential.get()) {
        if (!isDisabled) {
            if (isEssentialComponent(id_components)) {
                state.isSelected = true;
                appendOwnId();
            } else {
                state.isSelected = false;
                removeOwnId();
            }
        }
        Console::print(listText(selected_components.get()));
    } else {
        state.isSelected = false;
        removeOwnId();
    }
    if (!selected_components.get().empty()) canAdd.set(true);
}

void ComponentView::becameDisabled(State& state) const {
    if (!*state.isSelected) return;
    state.isSelected = false;
    removeOwnId();
    canAdd.set(!selected_components.get().empty());
}

View ComponentView::body(State& state, Context& context) const {
    const LayoutSettings& layout = **state.layout;
    const Font titleFont = *layout.fontSystemTextSize
                               ? Font::subheadline()
                               : Font::system(fontPointSize(TextStyle::subheadline, *layout.fontSliderValue));
    const double faded = isDisabled ? 0.5 : 1;
    std::vector<View> layers{
        RoundedRectangle(12, RoundedCornerStyle::continuous)
            .fill(Color::white(205.0 / 255))
            .opacity(isDisabled ? 0.3 : 1),
        VStack(alignment::center,
               {
                   preview(image).opacity(faded),
                   // A long word ("Beobachtungen") shrinks a little to fit the tile rather than break.
                   Text(title)
                       .font(titleFont)
                       .bold()
                       .minimumScaleFactor(0.7)
                       .foregroundColor(Color::black())
                       .opacity(faded),
               }),
    };
    if (*state.isSelected)
        layers.push_back(VStack({HStack({Spacer(), selectionMark()}), Spacer()}).padding());
    auto weak = context.weak(state);
    const ComponentView tile = *this;
    return ZStack(alignment::center, layers)
        .contentShape(Rectangle())
        .dynamicTypeSize(DynamicTypeSize::xSmall | DynamicTypeSize::xxxLarge)
        .onTapGesture([tile, weak] {
            if (auto* s = weak.get()) tile.toggleSelection(*s);
        })
        .onAppear([weak] {
            if (auto* s = weak.get()) s->layout = std::make_shared<LayoutSettings>();
        })
        .onChange(selected_location,
                  [tile, weak](const std::int64_t&) {
                      if (auto* s = weak.get()) tile.deselectOnPlaceChange(*s);
                  })
        .onChange(isEssential.get(),
                  [tile, weak](const bool&) {
                      if (auto* s = weak.get()) tile.applyEssentialSelection(*s);
                  })
        .onChange(isDisabled, [tile, weak](const bool& disabled) {
            if (auto* s = weak.get(); s && disabled) tile.becameDisabled(*s);
        });
}
