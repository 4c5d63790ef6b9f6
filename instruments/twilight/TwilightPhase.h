#pragma once

#include <string>

// Where a place's present time of day stands among its sun events: the half of the day (the
// evening after solar noon, the morning otherwise), the twilight phase under way and how far
// the card moves its sun (points, negative up). Times are minutes of one day; an event that
// does not happen that day ("-1") counts as 00:00, as does any text that is no time.
namespace twilight_phase {

struct Events {
    int night_end = 0, nautical_down = 0, down = 0, sunrise = 0,
        sunrise_end = 0;  // the morning, in the day's order
    int sunset_start = 0, sunset = 0, dusk = 0, nautical_dusk = 0, night = 0;  // the evening
    int solar_noon = 0;

    // From the services' "HH:mm" texts; "-1", an empty text or any other is 00:00.
    static Events of(const std::string& night_end, const std::string& nautical_down, const std::string& down,
                     const std::string& sunrise, const std::string& sunrise_end,
                     const std::string& sunset_start, const std::string& sunset, const std::string& dusk,
                     const std::string& nautical_dusk, const std::string& night,
                     const std::string& solar_noon);
};

struct Phase {
    bool evening = false;
    double move = 0;
    std::string key;  // the description's

    friend bool operator==(const Phase&, const Phase&) = default;
};

// The half: the evening strictly after solar noon (the minute of solar noon is still the
// morning). Then the half's five events are walked in turn, stopping at the first the time has
// not passed: the phase is the row of the last event the time has reached (its own minute
// included) and the row before the first when it has reached none; the fifth event's row lasts
// its own minute only, the row after it holds from the next. A missing event, being 00:00, is
// passed by every later minute: in a polar night the evening walks past the missing sunset to
// dusk and night.
Phase phaseAt(const Events& events, int minute);

}  // namespace twilight_phase
