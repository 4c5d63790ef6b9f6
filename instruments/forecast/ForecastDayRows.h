#pragma once

#include <optional>
#include <string>

#include "instruments/forecast/GaugeRow.h"
#include "platform/view/Views.h"

// The rows the daily forecast card and the ten-day page list.
namespace forecast_day_rows {

// A day: its label in a 100-point column (on one line, shrinking a long weekday name first),
// room, its icon in 40 x 40 points and its gauge, when the unit has a scale.
platform::view::View day(std::string label, const std::string& icon, std::optional<GaugeRow> gauge);

// A day not computed yet: empty texts around the "0000" icon, drawn as blocks when redacted.
platform::view::View placeholder();

}  // namespace forecast_day_rows
