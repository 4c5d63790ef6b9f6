#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/view/Views.h"
#include "state/LayoutSettings.h"
#include "units/UserUnitsViewModel.h"
#include "weather/ForecastDays.h"

// What the anemometer's tiles share: the dashboard tile in the standard drawing and its sample
// on the detail page, and the inputs and the arrow of the Brisal edition's two tiles. Each
// time a tile comes on screen it turns its arrow downwind and reads the user's wind unit.
namespace anemometer_tile {

// What every anemometer tile is made with, in this order: the dashboard card's flag, the
// placed card, its place and skin, the catalogue's image and name (kept, not drawn), the
// place's wind speed in km/h, the degrees it comes from and its compass point as texts, its
// forecast days and UTC offset (for the detail page).
struct Inputs {
    bool isWeatherLoaded = false;
    std::int64_t id = 0;
    std::int64_t id_location = 0;
    std::int64_t id_skin = 0;
    std::string image;
    std::string name;
    std::string current;
    std::string degree;
    std::string direction;
    ForecastDays forecast_days;
    double utc_offset = 0;

    friend bool operator==(const Inputs&, const Inputs&) = default;
};

// The needle never turns past 330 degrees.
inline constexpr double kHighestAngle = 330;

// The arrow points where the wind blows to: the bearing it comes from plus 180 degrees up to
// 180, minus 180 above (0 gives 180, 181 gives 1); a bearing that is no number reads as 0.
double downwindAngle(const std::string& degree);

// What the standard tile shows of a speed in the user's unit.
struct Reading {
    std::string imageText;  // the scale; empty for an option that is no wind unit
    std::string windText;   // "10", "6.2"; "-" without a speed; empty without a unit
    std::string unitText;
    // The needle's angle (3 degrees a km/h, mph or knot, 6 a m/s, 15 a Beaufort class, at
    // most 330); 0 without a speed; none without a unit, where the needle keeps its angle.
    std::optional<double> angle;

    static Reading of(const UnitRows& rows, const std::string& current);
};

struct State : platform::view::ViewState {
    platform::view::State<std::shared_ptr<LayoutSettings>> layout{this, std::make_shared<LayoutSettings>()};
    platform::view::StateObject<UserUnitsViewModel> userUnitsViewModel{this};
    platform::view::State<double> current_angle{this, 0};
    platform::view::State<double> degree_angle{this, 0};
    platform::view::State<std::string> imageText{this, "Anemometer_kmh"};
    platform::view::State<std::string> windText{this, ""};
    platform::view::State<std::string> unitText{this, ""};
};

// Each appearance: a new `LayoutSettings`, the arrow (turning over 1 second), then the unit
// load with `updateWindText`.
void updateAngles(State& state, const Inputs& inputs);
void updateWindText(State& state, const UnitRows& rows, const std::string& current);

// The readout under a dial: the speed with its unit (title 3) over a blank line and the
// compass point (footnote), bold, white.
platform::view::View readout(const std::string& speed, const std::string& direction,
                             const LayoutSettings& layout);

// Where a dashboard tile leads: the detail page of its inputs, under the anemometer's name.
platform::view::View detailPage(const Inputs& inputs);

// The standard tile; `onDashboard` gives it the green dot and the link to the detail page.
platform::view::View tile(State& state, const Inputs& inputs, bool onDashboard);

}  // namespace anemometer_tile
