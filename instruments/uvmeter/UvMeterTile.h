#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/view/Views.h"
#include "state/LayoutSettings.h"
#include "weather/ForecastDays.h"

// What the UV meter's four tiles share: the dashboard tile in the standard drawing and in the
// Tessor edition, and the samples of both on the detail page. Each keeps the same view state
// and reads the index each time it comes on screen; they differ in their drawing, their needle
// table and bands, and in where a tap leads.
namespace uv_meter_tile {

// What every UV meter tile is made with, in this order: the dashboard card's flag, the placed
// card, its place and skin, the catalogue's image and name (kept, not drawn), the place's UV
// index as text, its forecast days, UTC offset and today's sunrise and sunset ("HH:mm", for
// the detail page).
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
    std::string sunrise;
    std::string sunset;

    friend bool operator==(const Inputs&, const Inputs&) = default;
};

struct State : platform::view::ViewState {
    platform::view::State<std::shared_ptr<LayoutSettings>> layout{this, std::make_shared<LayoutSettings>()};
    platform::view::State<platform::view::Color> color{this, platform::view::Color::white()};
    platform::view::State<double> angle{this, 0};
    platform::view::State<std::string> description{this, ""};
};

// The reading update: a new `LayoutSettings`, the angle (turning linearly over 1 second, or at
// rest on the scale's start without turning for no reading), the number's colour and the band.
void updateMeter(State& state, const std::string& current, bool edition);

struct Drawing {
    bool edition = false;     // the Tessor artwork in place of the dark card and the dial
    bool onDashboard = true;  // the green dot and the link to the detail page (samples have neither)
};

platform::view::View tile(State& state, const Inputs& inputs, const Drawing& drawing);

}  // namespace uv_meter_tile
