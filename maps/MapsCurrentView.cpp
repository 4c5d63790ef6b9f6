#include "maps/MapsCurrentView.h"

#include "maps/MapsCurrentDetailView.h"
#include "maps/MapsCurrentLayer.h"
#include "state/LocalizedString.h"
#include "state/Store.h"
#include "ui/AppColor.h"
#include "ui/FontPointSize.h"

using namespace platform::view;

View MapsCurrentView::header(const LayoutSettings& layout) const {
    View titleView =
        Text(localizedString("components_maps_current", "components")).bold().foregroundColor(Color::white());
    titleView =
        *layout.fontSystemTextSize
            ? titleView.font(Font::footnote())
            : titleView.font(Font::system(fontPointSize(TextStyle::footnote, *layout.fontSliderValue)));
    return VStack({
                      HStack(alignment::center, std::nullopt,
                             {View(Image("components_components_maps_current").resizable())
                                  .frame(20, 20)
                                  .colorInvert(),
                              titleView, Spacer(), Circle().fill(Color::green()).frame(15, 15)})
                          .padding(),
                  })
        .unredacted();
}

View MapsCurrentView::body(State& state, Context& context) const {
    auto store = context.environmentObject<Store>();
    const LayoutSettings& layout = **state.layout;

    View content = VStack(alignment::center, 0,
                          {
                              header(layout),
                              VStack({MapsCurrentLayer::cardMap(*state.selectMapLayer, lat, lon)})
                                  .padding(Edge::horizontal)
                                  .unredacted(),
                              VStack({}).padding(Edge::top, 5).padding(Edge::bottom, 5),
                              Spacer(),
                          });
    View destination = View(MapsCurrentDetailView(lat, lon))
                           .navigationBarHidden(false)
                           .navigationTitle(localizedString("components_maps_current", "components"))
                           .navigationBarTitleDisplayMode(NavigationBarTitleDisplayMode::inline_);
    View card =
        ZStack(alignment::center, {
                                      RoundedRectangle(12, RoundedCornerStyle::continuous)
                                          .fill(AppColor::hex(0x3B4B53, 1))
                                          .contentShape(RoundedRectangle(12, RoundedCornerStyle::continuous)),
                                      NavigationLink(destination, content),
                                  });

    View stack = VStack(alignment::center, std::nullopt, {card})
                     .dynamicTypeSize(DynamicTypeSize::xSmall | DynamicTypeSize::xxxLarge)
                     .redacted(!*state.isWeatherLoaded)
                     .onAppear([&state, store] {
                         state.layout = std::make_shared<LayoutSettings>();
                         state.selectMapLayer = store ? store->mapsCurrentDefaultLayer.get() : 0;
                     });
    if (!store) return stack;
    // The app state lives at the root of the app, beyond every card.
    return stack.onReceive(store->mapsCurrentDefaultLayer, [&state](const std::int64_t& layer) {
        if (MapsCurrentLayer::at(layer)) state.selectMapLayer = layer;
    });
}
