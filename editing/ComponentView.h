#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/view/Views.h"
#include "state/LayoutSettings.h"

// One tile of the component picker's grid: a component kind by its preview and name, chosen by
// a tap. The choice shows as the tile's check mark and as the kind's id in the picker's list of
// chosen ids, which every tile edits through a binding; the tile keeps the picker's add flag in
// step with that list. A tile whose kind the chosen place already shows is disabled: faded, never
// chosen, and a tile that becomes disabled drops its choice. The picker's essentials switch
// chooses the essential kinds and clears the rest.
struct ComponentView {
    std::int64_t selected_location = 0;
    std::int64_t id_components = 0;
    platform::view::Binding<bool> isEssential;
    bool isDisabled = false;
    bool isSelected = false;
    std::string title;
    std::string image;
    platform::view::Binding<std::vector<std::int64_t>> selected_components;
    platform::view::Binding<bool> canAdd;

    struct State : platform::view::ViewState {
        platform::view::State<std::shared_ptr<LayoutSettings>> layout{this,
                                                                      std::make_shared<LayoutSettings>()};
        platform::view::State<bool> isSelected;
        explicit State(const ComponentView& tile) : isSelected(this, tile.isSelected) {}
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    // The kinds the essentials switch chooses: the `essential` rows of `CardKind::table`.
    static bool isEssentialComponent(std::int64_t id);
    // The list as the console shows it: "[2, 5, 6]".
    static std::string listText(const std::vector<std::int64_t>& ids);

    void toggleSelection(State& state) const;
    void deselectOnPlaceChange(State& state) const;
    void applyEssentialSelection(State& state) const;
    void becameDisabled(State& state) const;

  private:
    void removeOwnId() const;
    void appendOwnId() const;
};
