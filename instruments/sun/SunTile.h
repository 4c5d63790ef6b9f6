#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/view/Views.h"
#include "state/LayoutSettings.h"
#include "units/UserUnitsViewModel.h"

// What the sun's four tiles share: the dashboard tile in the standard drawing and in the
// Sabrel edition, and the samples of both on the detail page. Each turns its sun picture to
// the place's local time each time it comes on screen (sun_position::sunPosition), writes the
// sunrise and sunset on the user's clock and shows the place's clock time below.
namespace sun_tile {

inline constexpr const char* kTransparent = "Sun_transparent";

// What every sun tile is made with, in this order: the dashboard card's flag, the placed card,
// its place and skin, the catalogue's image and name (kept, not drawn), the day's sunrise,
// sunset, solar noon and nadir ("HH:mm", "-1" for none), the place's UTC offset in hours, its
// local time at the last fetch ("yyyy-MM-dd HH:mm"), its time zone and coordinates.
struct Inputs {
    bool isWeatherLoaded = false;
    std::int64_t id = 0;
    std::int64_t id_location = 0;
    std::int64_t id_skin = 0;
    std::string image;
    std::string name;
    std::string sunrise;
    std::string sunset;
    std::string solar_noon;
    std::string nadir;
    double utc_offset = 0;
    std::string localtime;
    std::string timezone_id;
    std::string lat;
    std::string lon;

    friend bool operator==(const Inputs&, const Inputs&) = default;
};

// What the samples of the detail page are made with: no card, place or skin.
struct SampleInputs {
    bool isWeatherLoaded = false;
    std::string image;
    std::string name;
    std::string sunrise;
    std::string sunset;
    double utc_offset = 0;
    std::string localtime;
    std::string timezone_id;
    std::string lat;
    std::string lon;

    Inputs inputs() const;
    friend bool operator==(const SampleInputs&, const SampleInputs&) = default;
};

struct State : platform::view::ViewState {
    platform::view::State<std::shared_ptr<LayoutSettings>> layout{this, std::make_shared<LayoutSettings>()};
    platform::view::StateObject<UserUnitsViewModel> userUnitsViewModel{this};
    platform::view::State<bool> is12h{this, false};
    platform::view::State<double> angle{this, 0};
    platform::view::State<std::string> now{this, "00:00"};
    platform::view::State<std::string> sun_image{this, kTransparent};
    platform::view::State<std::string> sun_axis{this, kTransparent};
};

struct Drawing {
    bool edition = false;     // the Sabrel artwork in place of the dark card and the dial
    bool onDashboard = true;  // the green dot, the link to the detail page and the clock's time
    // The text size the tile is shown at (before the tile's own clamp): the times' room on the
    // sun's arc follows from their height.
    platform::view::DynamicTypeSize typeSize = platform::view::DynamicTypeSize::large;
};

// The update each time a tile comes on screen: a new `LayoutSettings`, the user's clock, the
// local time's "HH:mm", the pictures and the angle (turning linearly over 1 second). Times that
// do not read show the sun hidden at rest, without turning.
void sunPosition(State& state, const Inputs& inputs, bool edition);

platform::view::View tile(State& state, const Inputs& inputs, const Drawing& drawing);

}  // namespace sun_tile
