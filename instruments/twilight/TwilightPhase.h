#pragma once

#include <optional>
#include <string>

// Where a place's present time of day stands among its sun events: the half of the day (the
// evening after solar noon, the morning otherwise), the twilight phase under way and how far
// the card moves its sun (points, negative up). Times are minutes of one day; an event that
// does not happen that day ("-1") is none.
namespace twilight_phase {

struct Events {
    std::optional<int> night_end, nautical_down, down, sunrise, sunrise_end;  // the morning, in the day's order
    std::optional<int> sunset_start, sunset, dusk, nautical_dusk, night;      // the evening
    std::optional<int> solar_noon;

    // From the services' "HH:mm" texts.
    static Events of(const std::string& night_end, const std::string& nautical_down, const std::string& down,
                     const std::string& sunrise, const std::string& sunrise_end, const std::string& sunset_start,
                     const std::string& sunset, const std::string& dusk, const std::string& nautical_dusk,
                     const std::string& night, const std::string& solar_noon);
};

struct Phase {
    bool evening = false;
    double move = 0;
    // The description's key; none when the phase cannot be told (a missing event on the way).
    std::optional<std::string> key;

    friend bool operator==(const Phase&, const Phase&) = default;
};

// The half: the evening strictly after solar noon (the minute of solar noon is still the
// morning); without a solar noon, the morning. Then the half's five events are walked in turn:
// the phase is the row of the last event the time has reached (its own minute included) and
// the row before the first when it has reached none; the fifth event's row lasts its own
// minute only, the row after it holds from the next. An event missing on the way, or a
// missing solar noon, gives no phase: the sun at rest (0) and no description.
Phase phaseAt(const Events& events, int minute);

}  // namespace twilight_phase
