// The weather tab's navigation bar: the place menu (or a location-permission notice) and the links
// to the component picker and the customisation hub.
#include "customizations/CustomizationsView.h"
#include "dashboard/PlaceMenuText.h"
#include "dashboard/WeatherView.h"
#include "platform/core/Console.h"
#include "platform/sensors/LocationService.h"
#include "state/LocalizedString.h"

using namespace platform::view;
using platform::core::Console;

namespace {

// The name of saved place `index`, or the empty text when it has none (or there is no such place).
std::string savedPlaceName(const std::vector<LocationUserComponentsLocalDB>& places, std::int64_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= places.size()) return {};
    return places[static_cast<std::size_t>(index)].location_name.value_or("");
}

}  // namespace

std::vector<ToolbarItem> WeatherView::toolbar(State& state, std::int64_t branch) const {
    return {ToolbarItem(ToolbarItemPlacement::principal, locationPermissionTitleView(state, branch)),
            ToolbarItem(ToolbarItemPlacement::navigationBarTrailing, toolbarLinks(state))};
}

View WeatherView::locationPermissionTitleView(State& state, std::int64_t branch) const {
    const WeatherScreen& screen = *state.screen;
    if (screen.userComponentsLoaded.get() != branch || screen.totalLocation.get() < 1) return EmptyView();
    const auto status = state.locationManager->authorizationStatus.get();
    if (!status) return Text(std::string());
    namespace location_access = platform::sensors::authorization;
    switch (*status) {
        case location_access::notDetermined:
            return Text(localizedString("weather_location_not_determined", "WeatherView"));
        case location_access::restricted:
            return Text(localizedString("weather_location_restricted", "WeatherView"));
        case location_access::denied:
            return Text(localizedString("weather_location_denied", "WeatherView"));
        case location_access::authorizedAlways:
        case location_access::authorizedWhenInUse:
            return placeMenu(state);
        default:
            return Text(std::string());
    }
}

std::string WeatherView::placeMenuLabelText(const WeatherScreen& screen,
                                            const LocationManager& locationManager) {
    const auto& device = screen.localLocation.get();
    const auto& saved = screen.location.get();
    const std::int64_t shown = screen.selected_location.get();
    std::string name;
    if (!device.empty())
        name = saved.empty() || shown == 0 ? locationManager.currentCity.get()
                                           : savedPlaceName(saved, shown - 1);
    else
        name = saved.empty() && screen.store ? screen.store->currentLocation.get()
                                             : savedPlaceName(saved, shown);
    return PlaceMenuText::shortened(name);
}

View WeatherView::placeMenu(State& state) const {
    const std::shared_ptr<WeatherScreen>& screen = state.screen.get();
    const auto& saved = screen->location.get();
    const bool devicePage = !screen->localLocation->empty();
    const std::int64_t selected = screen->selected_location.get();

    // One option per page, its tag the page it shows; the chosen one is marked. An option
    // chooses its page's place, wherever the pages shown when it is tapped hold it.
    std::vector<AlertButton> options;
    auto option = [&](View label, std::int64_t tag) {
        View marked = HStack(alignment::center,
                             {label, Spacer(),
                              tag == selected ? View(Image::systemName("checkmark")) : View(EmptyView())})
                          .padding(Edge::horizontal, 16);
        const std::optional<std::int64_t> place = screen->placeOfPage(static_cast<std::size_t>(tag));
        options.push_back(AlertButton::default_(marked, [screen, tag, place] {
            Console::print("Refresh");
            if (place)
                screen->choosePlace(*place);
            else
                screen->pageTurned(tag);
        }));
    };
    const std::int64_t total = screen->totalLocation.get();
    if (devicePage) {
        const std::string city = PlaceMenuText::shortened(state.locationManager->currentCity.get());
        option(HStack(alignment::center, {Text(city).lineLimit(1).padding(Edge::leading, 4),
                                          Label(city, "location.fill").labelStyle(LabelStyle::iconOnly)}),
               0);
        for (std::int64_t i = 0; i <= total - 2; ++i)
            option(Label(savedPlaceName(saved, i), "bookmark.circle.fill").foregroundColor(Color::red()),
                   i + 1);
    } else {
        for (std::int64_t i = 0; i <= total - 1; ++i)
            option(Label(savedPlaceName(saved, i), "bookmark.circle.fill").foregroundColor(Color::red()), i);
    }
    View label = HStack(alignment::center, 4,
                        {Text(placeMenuLabelText(*screen, *state.locationManager))
                             .font(Font::body())
                             .fontWeight(FontWeight::medium)
                             .lineLimit(1),
                         Image::systemName("chevron.down").font(Font::caption())});
    return Menu(label.fixedSize(), std::move(options)).accessibilityIdentifier("weather_place_menu");
}

View WeatherView::toolbarLinks(State& state) const {
    View customizations = View(CustomizationsView{})
                              .navigationBarHidden(false)
                              .navigationTitle(localizedString("customizations_title", "CustomizationsView"))
                              .navigationBarTitleDisplayMode(NavigationBarTitleDisplayMode::inline_);
    return HStack(alignment::center, 5,
                  {
                      NavigationLink(refreshingLink(state.showsPicker.binding()), pickerPage(state),
                                     Label("Refresh", "plus.app").labelStyle(LabelStyle::iconOnly))
                          .accessibilityIdentifier("weather_add_components"),
                      NavigationLink(refreshingLink(state.showsCustomizations.binding()), customizations,
                                     Label("Refresh", "ellipsis.circle").labelStyle(LabelStyle::iconOnly))
                          .accessibilityIdentifier("weather_customizations"),
                  });
}
