#pragma once

#include <cstdint>

#include "platform/observe/Published.h"
#include "platform/view/Views.h"
#include "state/UserSettings.h"
#include "units/UnitCategory.h"
#include "units/UserUnitsViewModel.h"

// The page on which the user picks the option of one category: one row per
// option, a check mark on the option the backend holds, a tap anywhere in a
// row sending that option. The mark appears once the backend's choice is
// known. It moves to a tapped option only when the backend confirms the
// change (status 1); the page then raises its category's return flag of
// UserSettings, on which the units page closes it. Any other answer leaves
// the page open with the mark where it was. The named pages
// (UnitsPressureView, ...) are this page for their category.
struct UnitChoicePage {
    UnitCategory category = UnitCategory::temperature;
    platform::observe::Published<bool> UserSettings::*returnFlag = nullptr;

    struct State : platform::view::ViewState {
        platform::view::State<bool> fontSystemTextSize;
        platform::view::State<float> fontSliderValue;
        platform::view::StateObject<UserUnitsViewModel> userUnitsViewModel{this};
        platform::view::State<std::int64_t> unitsId{this, 0};  // 0 marks no row
        platform::view::State<bool> active{this, false};       // the backend's choice is known
        explicit State(const UnitChoicePage&);
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

  private:
    void appear(State& state) const;
    void select(State& state, std::shared_ptr<UserSettings> settings, std::int64_t option) const;
};
