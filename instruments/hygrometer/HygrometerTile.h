#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/view/Views.h"
#include "state/LayoutSettings.h"
#include "weather/ForecastDays.h"

// What the hygrometer's four tiles share: the dashboard tile in the standard drawing and in
// the Odrin edition, and the samples of both on the detail page. Each keeps the same view
// state and computes its reading the same way each time it comes on screen; they differ in
// their drawing, in how far the needle turns, and in where a tap leads.
namespace hygrometer_tile {

// The standard dial turns 3 degrees a percent (0 % at 0°, 100 % at 300°), the edition's 1.
inline constexpr double kStandardDegreesPerPercent = 3;
inline constexpr double kEditionDegreesPerPercent = 1;

// What every hygrometer tile is made with, in this order: the dashboard card's flag, the placed
// card, its place and skin, the catalogue's image and name (kept, not drawn), the place's relative
// humidity in percent as text, its forecast days and UTC offset (for the detail page).
struct Inputs {
    bool isWeatherLoaded = false;
    std::int64_t id = 0;
    std::int64_t id_location = 0;
    std::int64_t id_skin = 0;
    std::string image;
    std::string name;
    std::string current;
    ForecastDays forecast_days;
    double utc_offset = 0;

    friend bool operator==(const Inputs&, const Inputs&) = default;
};

struct State : platform::view::ViewState {
    platform::view::State<std::shared_ptr<LayoutSettings>> layout{this, std::make_shared<LayoutSettings>()};
    platform::view::State<double> hygrometer_angle{this, 0};
    platform::view::State<std::string> description{this, ""};
};

// The reading update: a new `LayoutSettings`, the angle (turning linearly over 1 second), the
// verdict.
void updateReading(State& state, const std::string& current, double degreesPerPercent);

// How a tile is drawn and where a tap leads.
struct Drawing {
    bool edition = false;     // the Odrin artwork in place of the dark card and the dial
    bool onDashboard = true;  // the green dot and the link to the detail page (samples have neither)
};

// The tile, its reading update run each time it comes on screen and when the humidity changes.
platform::view::View tile(State& state, const Inputs& inputs, const Drawing& drawing);

}  // namespace hygrometer_tile
