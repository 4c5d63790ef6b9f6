// The component picker's place chooser and catalogue grid.
#include "editing/AddComponentsView.h"
#include "editing/ComponentView.h"
#include "platform/core/Console.h"
#include "platform/system/UnicodeText.h"
#include "state/LocalizedString.h"
#include "ui/AppColor.h"

using namespace platform::view;
using platform::core::Console;

namespace {

View sectionHeader(const char* key, std::vector<View> trailing = {}) {
    std::vector<View> parts{Text(localizedString(key, "AddComponentsView")).font(Font::headline()).bold(),
                            Spacer()};
    for (auto& view : trailing) parts.push_back(std::move(view));
    return HStack(alignment::center, parts);
}

View nameWithIcon(const char* symbol, const std::string& name) {
    return HStack(alignment::center, {Label(std::string(), symbol).labelStyle(LabelStyle::iconOnly),
                                      Text(AddComponentsView::shortName(name))
                                          .font(Font::body())
                                          .fontWeight(FontWeight::medium)
                                          .foregroundColor(AppColor::adaptiveText()),
                                      Spacer(), Image::systemName("chevron.down")});
}

}  // namespace

std::string AddComponentsView::shortName(const std::string& name) {
    return platform::system::UnicodeText::prefix(name, 25);
}

AddComponentsView::LabelVariant AddComponentsView::labelVariant(std::size_t locationCount,
                                                                std::int64_t selected_location,
                                                                bool activeCurrentLocation) {
    if (locationCount > 0) {
        // A place beyond the list (the list shrank) shows the device position.
        if (selected_location >= 1 && static_cast<std::size_t>(selected_location) <= locationCount)
            return LabelVariant::savedPlace;
        return LabelVariant::device;
    }
    return activeCurrentLocation ? LabelVariant::device : LabelVariant::placeholder;
}

View AddComponentsView::placeChooserLabel(const State& state) {
    switch (labelVariant(state.location->size(), *state.selected_location, *state.activeCurrentLocation)) {
        case LabelVariant::device:
            return nameWithIcon("location.fill", state.city);
        case LabelVariant::savedPlace:
            return nameWithIcon(
                "bookmark.circle.fill",
                (*state.location)[std::size_t(*state.selected_location - 1)].name.value_or(""));
        case LabelVariant::placeholder:
            break;
    }
    return HStack(alignment::center, {Text(localizedString("add_components_section", "AddComponentsView"))
                                          .font(Font::body())
                                          .fontWeight(FontWeight::medium)
                                          .foregroundColor(Color::gray()),
                                      Spacer(), Image::systemName("chevron.down")});
}

View AddComponentsView::placeChooser(State& state) {
    auto selection = state.selected_location.binding();
    const std::int64_t chosen = *state.selected_location;
    // Each option prints its line and then hands its place to the chooser's binding.
    auto option = [selection, chosen](std::int64_t tag, View label) {
        View row = HStack(alignment::center, {std::move(label), Spacer(),
                                              tag == chosen ? View(Image::systemName("checkmark")) : View()});
        return AlertButton::default_(row, [selection, tag] {
            Console::print("Refresh");
            selection.set(tag);
        });
    };
    std::vector<AlertButton> options;
    options.push_back(option(
        0, HStack(alignment::center, {Text(shortName(state.city)).lineLimit(1).padding(Edge::leading, 4),
                                      Label(state.city, "location.fill")})));
    for (std::size_t i = 0; i < state.location->size(); ++i)
        options.push_back(option(std::int64_t(i) + 1, Label(shortName((*state.location)[i].name.value_or("")),
                                                            "bookmark.circle.fill")
                                                          .foregroundColor(AppColor::adaptiveText())));
    return View(Menu(placeChooserLabel(state), std::move(options)))
        .accessibilityIdentifier("add_components_place_chooser");
}

View AddComponentsView::placeChooserSection(State& state) {
    return Section(sectionHeader("add_components_section"), placeChooser(state))
        .headerProminence(Prominence::increased);
}

View AddComponentsView::essentialsToggle(State& state) {
    auto isEssential = state.isEssential.binding();
    const char* key =
        *state.isEssential ? "add_components_select_unselect" : "add_components_select_essentials";
    View label = HStack(alignment::center, 1,
                        {Text(localizedString(key, "AddComponentsView"))
                             .font(Font::footnote())
                             .bold()
                             .foregroundColor(Color::white())})
                     .padding(7)
                     .background(Capsule(RoundedCornerStyle::continuous).fill(Color::blue()));
    return View(Button(
                    [isEssential] {
                        Console::print("Refresh");
                        isEssential.set(!isEssential.get());
                    },
                    label))
        .accessibilityIdentifier("add_components_essentials");
}

View AddComponentsView::catalogueSection(State& state) {
    return Section(sectionHeader("add_components_select_components", {essentialsToggle(state)}),
                   catalogueGrid(state).listRowBackground(Color::clear()))
        .headerProminence(Prominence::increased);
}

std::vector<ComponentsLocalDB> AddComponentsView::componentsOf(
    const ComponentLocalDB& category, const std::vector<ComponentsLocalDB>& components) {
    std::vector<ComponentsLocalDB> out;
    for (const auto& row : components)
        if (row.id_component == category.id) out.push_back(row);
    return out;
}

bool AddComponentsView::isDisabled(const std::vector<std::vector<std::int64_t>>& userComponents,
                                   std::int64_t selected_location, std::int64_t id) {
    if (selected_location < 0 || userComponents.size() < static_cast<std::size_t>(selected_location) + 1)
        return false;
    const auto& placed = userComponents[std::size_t(selected_location)];
    return std::find(placed.begin(), placed.end(), id) != placed.end();
}

View AddComponentsView::catalogueGrid(State& state) {
    std::vector<View> groups;
    if (*state.componentsLoaded == 1) {
        const std::int64_t place = *state.selected_location;
        for (std::size_t c = 0; c < state.component->size(); ++c) {
            const ComponentLocalDB& category = (*state.component)[c];
            View tiles = ForEach(
                componentsOf(category, *state.components),
                [](const ComponentsLocalDB& row) { return row.id.value_or(0); },
                [&state, place](const ComponentsLocalDB& row) {
                    const std::int64_t id = row.id.value_or(0);
                    return View(ComponentView{place, id, state.isEssential.binding(),
                                              isDisabled(*state.userComponents, place, id), false,
                                              row.name.value_or(""), row.image.value_or(""),
                                              state.selected_components.binding(), state.canAdd.binding()})
                        .frame(std::nullopt, *state.height)
                        .accessibilityIdentifier("add_components_tile_" + std::to_string(id));
                });
            groups.push_back(VStack(alignment::leading, 20,
                                    {
                                        Text(category.name.value_or(""))
                                            .font(Font::headline())
                                            .bold()
                                            .frame({.maxWidth = infinity, .minHeight = 40, .maxHeight = 40}),
                                        LazyVGrid(*state.columns, {tiles}, HorizontalAlignment::leading, 20),
                                    })
                                 .id(static_cast<int>(c)));
        }
    }
    return ScrollView(ScrollAxes::vertical, true, VStack(alignment::leading, 20, groups));
}
