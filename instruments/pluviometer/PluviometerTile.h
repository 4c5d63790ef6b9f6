#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "instruments/pluviometer/PluviometerScale.h"
#include "platform/view/Views.h"
#include "state/LayoutSettings.h"
#include "ui/SheetAction.h"
#include "units/UserUnitsViewModel.h"
#include "weather/ForecastDays.h"

// What the pluviometer's four tiles share: the dashboard tile in the standard drawing and in
// the Quenta edition, and the samples of both on the detail page. Each keeps the same view
// state and reads its scale the same way each time it comes on screen; they differ in their
// drawing and in where a tap leads.
namespace pluviometer_tile {

// The Quenta edition's card and ink.
inline constexpr std::uint32_t kQuentaCard = 0xC4CDB3;
inline constexpr std::uint32_t kQuentaInk = 0x6F522E;

// What every pluviometer tile is made with, in this order: the dashboard card's flag, the
// placed card, its place and skin, the catalogue's image and name (kept, not drawn), the
// place's current precipitation in millimetres as text, its forecast days and UTC offset (for
// the detail page).
struct Inputs {
    bool isWeatherLoaded = false;
    std::int64_t id = 0;
    std::int64_t id_location = 0;
    std::int64_t id_skin = 0;
    std::string image;
    std::string name;
    std::string precip;
    ForecastDays forecast_days;
    double utc_offset = 0;

    friend bool operator==(const Inputs&, const Inputs&) = default;
};

struct State : platform::view::ViewState {
    platform::view::State<std::shared_ptr<LayoutSettings>> layout{this, std::make_shared<LayoutSettings>()};
    platform::view::StateObject<UserUnitsViewModel> userUnitsViewModel{this};
    platform::view::State<PluviometerScale> scale{this, PluviometerScale{}};
};

// The scale update: a new `LayoutSettings`, then the unit load with the scale of `precip`.
void updatePluviometerScale(State& state, const std::string& precip);

struct Drawing {
    bool edition = false;     // the Quenta card, sphere and ink
    bool onDashboard = true;  // the green dot and the link to the detail page (samples have neither)
};

platform::view::View tile(State& state, const Inputs& inputs, const Drawing& drawing);

}  // namespace pluviometer_tile
