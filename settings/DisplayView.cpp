#include "settings/DisplayView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Console.h"
#include "settings/SettingsText.h"
#include "state/LocalizedString.h"
#include "ui/FontPointSize.h"

namespace view = platform::view;

view::View DisplayView::body(State& state, view::Context& context) const {
    using namespace platform::view;
    const DynamicTypeSize surroundings = context.environment().dynamicTypeSize;
    return List({SettingsText::section(
                    SettingsText::header(localizedString("display_text_size_title", "DisplayView")),
                    Group({systemTextSizeToggle(state), textSizeSlider(state)}))})
        .dynamicTypeSize(DynamicTypeSize::xSmall | DynamicTypeSize::xxxLarge)
        .onAppear([&state, surroundings] { onAppearSetup(state, surroundings); });
}

view::View DisplayView::systemTextSizeToggle(State& state) {
    using namespace platform::view;
    auto layout = state.layout.get();
    const std::string title = localizedString("display_use_system_text_size", "DisplayView");
    View label = Text(title);
    if (!layout->fontSystemTextSize.get())
        label = label.font(Font::system(fontPointSize(TextStyle::headline, layout->fontSliderValue.get())));
    Binding<bool> isOn([layout] { return layout->fontSystemTextSize.get(); },
                       [layout](bool on) { layout->fontSystemTextSize = on; });
    return HStack(alignment::center, std::nullopt,
                  {View(Toggle(isOn, std::move(label))).accessibilityIdentifier("display_system_text_size")});
}

view::View DisplayView::textSizeSlider(State& state) {
    using namespace platform::view;
    auto layout = state.layout.get();
    Binding<double> step([layout] { return double(layout->fontSliderValue.get()); },
                         [layout](double value) {
                             // Whole steps only, each stored once as the knob reaches it.
                             const float whole = float(std::clamp(std::round(value), 0.0, 6.0));
                             if (whole != layout->fontSliderValue.get()) layout->fontSliderValue = whole;
                         });
    return VStack(alignment::center, std::nullopt,
                  {HStack(alignment::center, std::nullopt,
                          {Text("A").font(Font::system(TextStyle::body)).foregroundColor(Color::gray()),
                           View(Slider(step, 0, 6, 1))
                               .padding()
                               .accentColor(Color::gray())
                               .disabled(layout->fontSystemTextSize.get())
                               .accessibilityIdentifier("display_slider"),
                           Text("A").font(Font::system(TextStyle::title2)).foregroundColor(Color::gray())})});
}

void DisplayView::onAppearSetup(State& state, view::DynamicTypeSize dynamicTypeSize) {
    state.layout->storeStartingValuesWhereMissing();
    const bool accessible = dynamicTypeSize >= view::DynamicTypeSize::accessibility1;
    platform::core::Console::print(accessible ? "dynamicTypeSize is Accessible"
                                              : "dynamicTypeSize is not Accessible");
    if (accessible) platform::core::Console::print("dynamicTypeSize is Accessible");
}
