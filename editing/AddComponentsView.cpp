#include "editing/AddComponentsView.h"

#include "location/SearchedPlace.h"
#include "state/LocalizedString.h"

using namespace platform::view;

View AddComponentsView::body(State& state, Context& context) const {
    state.userComponentsLocalDB = userComponentsLocalDB;
    state.lat = lat;
    state.lon = lon;
    state.city = city;
    state.dynamicTypeSize = context.environment().dynamicTypeSize;
    state.settings = context.environmentObject<UserSettings>();

    const Weak weak = context.weak(state);
    View content = state.searchFor->empty()
                       ? View(Group({placeChooserSection(state), catalogueSection(state)}))
                       : searchedSection(state);
    return VStack(alignment::center, {List(content), Spacer(0)})
        .dynamicTypeSize(DynamicTypeSize::xSmall | DynamicTypeSize::xxxLarge)
        .navigationBarTitleDisplayMode(NavigationBarTitleDisplayMode::inline_)
        .navigationBarHidden(false)
        .searchable(state.searchFor.binding(), state.isSearching.binding(), true,
                    "add_components_search_location")
        .onChange(*state.searchFor,
                  [weak](const std::string& text) {
                      if (auto* s = weak.get()) searchLocations(*s, text);
                  })
        .onChange(*state.isEssential,
                  [weak](const bool& on) {
                      if (auto* s = weak.get()) essentialChanged(*s, on);
                  })
        .onChange(*state.selected_location,
                  [weak](const std::int64_t& place) {
                      if (auto* s = weak.get()) placeChanged(*s, place);
                  })
        .toolbar({ToolbarItem(ToolbarItemPlacement::navigationBarTrailing, addButton(state))})
        .onAppear([weak] {
            if (auto* s = weak.get()) onAppearSetup(*s);
        })
        .alert(state.showAlert.binding(), [activeAlert = *state.activeAlert, weak] {
            return alert(activeAlert, [weak] {
                if (auto* s = weak.get()) s->showAlert = false;
            });
        });
}

View AddComponentsView::searchedSection(State& state) {
    const Weak weak(state);
    const std::shared_ptr<LayoutSettings> layout = *state.layout;
    View rows = ForEach(*state.searchLocation, SearchedPlace::identity, [weak, layout](const Hit& hit) {
        return View(Button(
                        [weak, hit] {
                            if (auto* s = weak.get()) addSearchedLocation(*s, hit);
                        },
                        SearchedPlace::label(hit, *layout)))
            .accessibilityIdentifier("add_components_search_hit");
    });
    return Section(Text(localizedString("add_components_searched", "AddComponentsView"))
                       .font(Font::headline())
                       .bold(),
                   rows)
        .headerProminence(Prominence::increased);
}

View AddComponentsView::addButton(State& state) {
    const Weak weak(state);
    // Only the label is marked disabled, drawn dimmed as a disabled control is: the button stays
    // live and checks the selection itself.
    const bool canAdd = *state.canAdd;
    return View(Button(
                    [weak] {
                        if (auto* s = weak.get()) addSelectedComponents(*s);
                    },
                    Text(localizedString("add_components_add", "AddComponentsView"))
                        .disabled(!canAdd)
                        .opacity(canAdd ? 1 : 0.35)))
        .accessibilityIdentifier("add_components_add");
}

Alert AddComponentsView::alert(ActiveAlert activeAlert, std::function<void()> dismiss) {
    const char* title = "add_components_alert_2_title";
    const char* message = "add_components_alert_2_title_descr";
    switch (activeAlert) {
        case ActiveAlert::checkInsertLocation0:
            title = "add_components_alert_0_title";
            message = "add_components_alert_0_title_descr";
            break;
        case ActiveAlert::checkInsertLocation1:
            title = "add_components_alert_1_title";
            message = "add_components_alert_1_title_descr";
            break;
        case ActiveAlert::checkInsertLocation2:
            break;
    }
    return Alert{Text(localizedString(title, "AddComponentsView")),
                 Text(localizedString(message, "AddComponentsView")),
                 {AlertButton::default_(Text(localizedString("OK", "")), std::move(dismiss))}};
}

void AddComponentsView::raiseAlert(State& state, ActiveAlert kind) {
    state.activeAlert = kind;
    state.showAlert = true;
}
