#include "maps/MapsCurrentDetailView.h"

#include "maps/MapsCurrentLayer.h"
#include "state/LocalizedString.h"
#include "state/Store.h"

using namespace platform::view;

namespace {

std::string layerName(const MapsCurrentLayer& layer) {
    return localizedString(layer.nameKey, "MapsCurrentDetailView");
}

// The layer button's top edge lies 10 + 50 points below the content's top; the open menu
// hangs 8 points below the button.
constexpr double kButtonTop = 60;
constexpr double kMenuWidth = 250;

}  // namespace

void MapsCurrentDetailView::layerChanged(State& state, Store* store, std::int64_t layer) {
    const auto chosen = MapsCurrentLayer::at(layer);
    if (!chosen) return;
    if (store) {
        store->mapsCurrentDefaultLayer = layer;
        store->mapsCurrentDefaultLayerName = std::string(chosen->layerKey);
    }
    state.navTitle = layerName(*chosen);
}

View MapsCurrentDetailView::layerButton(State& state) {
    View label = View(Image::systemName("square.3.layers.3d"))
                     .padding(12)
                     .foregroundColor(Color::adaptive(Color::black(), Color::white()))
                     .background(Rectangle().fill(Color::adaptive(Color::white(), Color::black())))
                     .clipShape(RoundedRectangle(15));
    return View(Button([&state] { state.menuShown = !*state.menuShown; }, label))
        .accessibilityIdentifier("maps_layer_button");
}

View MapsCurrentDetailView::layerMenu(State& state) {
    std::vector<View> options;
    for (int index = 0; index < MapsCurrentLayer::count; ++index) {
        const auto layer = *MapsCurrentLayer::at(index);
        options.push_back(HStack(alignment::center, std::nullopt,
                                 {Image::systemName(layer.menuSymbol), Text(layerName(layer))})
                              .tag(std::int64_t(index)));
    }
    // Choosing an option, also the chosen one, closes the menu as a pull-down menu does.
    auto sort = state.sort.binding();
    auto shown = state.menuShown.binding();
    Binding<std::int64_t> selection([sort] { return sort.get(); },
                                    [sort, shown](std::int64_t value) {
                                        shown.set(false);
                                        sort.set(value);
                                    });
    // In a window too short for it, the menu ends above the window's foot and scrolls.
    return FittedScrollView(VStack(alignment::leading, 0,
                                   {
                                       HStack({Text("Sorting options")
                                                   .font(Font::footnote())
                                                   .foregroundColor(Color::secondary()),
                                               Spacer()})
                                           .padding(EdgeInsets{10, 16, 4, 16}),
                                       Picker(Text("Sorting options"), selection, options)
                                           .pickerStyle(PickerStyle::inline_)
                                           .padding(Edge::horizontal, 16),
                                   })
                                .padding(Edge::bottom, 6))
        .frame(kMenuWidth, std::nullopt)
        .background(RoundedRectangle(14, RoundedCornerStyle::continuous)
                        .fill(Color::adaptive(Color(0xF2F2F7), Color(0x2C2C2E))))
        .shadow(Color::black().opacity(0.25), 12)
        .accessibilityIdentifier("maps_layer_menu");
}

View MapsCurrentDetailView::body(State& state, Context& context) const {
    auto store = context.environmentObject<Store>();
    View column = VStack({
        HStack({Spacer(), layerButton(state)}).padding(10).padding(Edge::vertical, 50),
        Spacer(),
    });
    std::vector<View> front{column};
    if (*state.menuShown) {
        // A tap beside the open menu closes it.
        front.push_back(Rectangle().fill(Color::clear()).contentShape(Rectangle()).onTapGesture([&state] {
            state.menuShown = false;
        }));
        front.push_back(VStack({HStack({Spacer(), layerMenu(state)}), Spacer()})
                            .padding(EdgeInsets{kButtonTop + 48 + 8, 0, 0, 10}));
    }
    return ZStack(alignment::center,
                  {
                      MapsCurrentLayer::detailMap(*state.sort, lat, lon),
                      ZStack(front),
                  })
        .navigationTitle(*state.navTitle)
        .onAppear([&state, store] {
            state.sort = store ? store->mapsCurrentDefaultLayer.get() : 0;
            const std::int64_t remembered = store ? store->mapsCurrentDefaultLayer.get() : 0;
            if (const auto layer = MapsCurrentLayer::at(remembered)) state.navTitle = layerName(*layer);
        })
        .onChange(*state.sort,
                  [&state, store](const std::int64_t& layer) { layerChanged(state, store.get(), layer); });
}
