// The weather tab's place pager, its pages of sections and their cells.
#include "components/DropViewDelegate.h"
#include "dashboard/WeatherView.h"
#include "editing/AddComponentsView.h"
#include "platform/core/Console.h"
#include "platform/view/Deferred.h"
#include "platform/view/LazyCell.h"
#include "state/LocalizedString.h"

using namespace platform::view;
using platform::core::Console;

Binding<bool> WeatherView::refreshingLink(Binding<bool> flag) {
    return Binding<bool>([flag] { return flag.get(); },
                         [flag](bool value) {
                             if (value) Console::print("Refresh");
                             flag.set(value);
                         });
}

View WeatherView::pickerPage(State& state) const {
    const WeatherScreen& screen = *state.screen;
    const LocationManager& manager = *state.locationManager;
    // Always on the device position, whatever page is shown.
    return View(AddComponentsView{0, screen.userComponentsVM->userComponentsLocalDB.get(),
                                  manager.currentLat.get(), manager.currentLon.get(),
                                  manager.currentCity.get()})
        .navigationBarHidden(false)
        .navigationTitle(localizedString("add_components_title", "AddComponentsView"))
        .navigationBarTitleDisplayMode(NavigationBarTitleDisplayMode::inline_);
}

std::vector<GridItem> WeatherView::columnsOf(std::int64_t id_component) {
    if (id_component == 1 || id_component == 2 || id_component == 5)
        return {GridItem::adaptive(150), GridItem::adaptive(150)};
    return {GridItem::flexible(10)};
}

View WeatherView::emptyState(State& state) const {
    return VStack(
        alignment::center, 0,
        {
            Spacer(),
            NavigationLink(refreshingLink(state.showsPickerFromEmptyState.binding()), pickerPage(state),
                           VStack({
                               Image("no_components").resizable().frame(60, 60).padding(),
                               Text(localizedString("weather_add_component", "WeatherView"))
                                   .font(Font::subheadline())
                                   .bold(),
                           }))
                .accessibilityIdentifier("weather_add_component"),
            Spacer(),
        });
}

View WeatherView::placePager(State& state, std::int64_t branch) const {
    const std::shared_ptr<WeatherScreen>& screen = state.screen.get();
    if (screen->totalLocation.get() == 0) return emptyState(state);
    const auto& rows = screen->userComponentsVM->userComponentsLocalDB.get();
    std::vector<View> pages;
    // A page is described once the pager builds it, as it comes on screen: the cards of the
    // places not shown yet cost nothing. (The state outlives the closures of its own body.)
    for (std::size_t page = 0; page < rows.size(); ++page) {
        auto describe = [view = *this, &state, page, branch] {
            if (page >= state.screen->userComponentsVM->userComponentsLocalDB->size()) return EmptyView();
            return view.locationPage(state, page, branch);
        };
        pages.push_back(Deferred(std::move(describe)).tag(static_cast<int>(page)));
    }
    // A page asked for beyond the pages shows the nearest one. The pager writes only the pages
    // the user turns to.
    Binding<int> selection([screen] { return static_cast<int>(screen->shownPage()); },
                           [screen](int page) { screen->pageTurned(page); });
    return TabView(selection, std::move(pages))
        .tabViewStyle(PageTabViewStyle(IndexDisplayMode::automatic))
        .indexViewStyle(PageIndexViewStyle(BackgroundDisplayMode::always));
}

View WeatherView::locationPage(State& state, std::size_t page, std::int64_t branch) const {
    const auto& groups = state.screen->userComponentsVM->userComponentsLocalDB->at(page).component;
    std::vector<View> sections;
    for (std::size_t section = 0; section < groups.size(); ++section)
        sections.push_back(componentSection(state, page, section, branch).id(static_cast<int>(section)));
    return ScrollView(ScrollAxes::vertical, true, VStack(alignment::center, std::move(sections)).padding());
}

View WeatherView::componentSection(State& state, std::size_t page, std::size_t section,
                                   std::int64_t branch) const {
    const auto& group = state.screen->userComponentsVM->userComponentsLocalDB->at(page).component.at(section);
    View header = HStack(
        alignment::center,
        {
            Text(group.name_current_lang_component).font(Font::headline()).bold().frame(std::nullopt, 40),
            Spacer(),
        });
    View cards = ForEach(group.components, &UserComponentsComponentsLocalDB::id,
                         [&](const UserComponentsComponentsLocalDB& row) {
                             return componentCell(state, row, page, section, branch);
                         });
    return VStack(
        alignment::leading, 0,
        {header, LazyVGrid(columnsOf(group.id_component), {cards}, HorizontalAlignment::leading, 10)});
}

View WeatherView::componentCell(State& state, const UserComponentsComponentsLocalDB& row, std::size_t page,
                                std::size_t section, std::int64_t branch) const {
    std::shared_ptr<UserComponentsViewModel> layout = state.screen->userComponentsVM;
    // A card is built as it comes near the part of the page on show; its kind's class height
    // holds its place until then (a kind without a view takes none).
    ComponentsView card = state.screen->cardRecord(row, page, branch);
    const double height = card.frameHeight();
    return LazyCell(height, View(std::move(card)))
        .onDrag(
            [layout, row] {
                layout->currentPage = row;
                return ItemProvider(std::to_string(row.id_components), ItemProvider::kURLType);
            },
            RoundedRectangle(12, RoundedCornerStyle::continuous),
            // A drag that ends outside every card leaves no exchanged order behind.
            [layout](bool dropped) {
                if (!dropped) layout->loadUserComponents({});
            })
        .onDrop({ItemProvider::kURLType},
                std::make_shared<DropViewDelegate>(row, layout, static_cast<std::int64_t>(page),
                                                   static_cast<std::int64_t>(section), row.components_order));
}
