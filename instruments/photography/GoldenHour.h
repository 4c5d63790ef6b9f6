#pragma once

#include <optional>
#include <string>

// The blue and golden hours of a place's day and where its present time stands among them.
// Times are minutes of one day; an event that does not happen that day is none.
//
// The morning's blue hour runs from dawn for the first third (rounded up) of the twilight
// before sunrise, its golden hour from there to the golden hour's end; the evening's golden hour
// runs from its start to two thirds (rounded down) into the twilight after sunset, its blue hour
// from there to dusk. A window is under way from its first minute to its last, both included.
namespace golden_hour {

struct Events {
    std::optional<int> down, sunrise, golden_hour_end, solar_noon, golden_hour, sunset, dusk;

    // From the services' "HH:mm" texts.
    static Events of(const std::string& down, const std::string& sunrise, const std::string& golden_hour_end,
                     const std::string& solar_noon, const std::string& golden_hour, const std::string& sunset,
                     const std::string& dusk);
};

// The two derived times: where the morning's blue hour ends and the evening's begins. An
// evening event written after midnight belongs to the night after, so a twilight never runs
// backwards. None when an event they come from is missing.
std::optional<int> morningBlueEnd(const Events& events);
std::optional<int> eveningBlueStart(const Events& events);

// What the card shows, already in the user's language and clock.
struct Texts {
    std::string primary_1, primary_2, primary_3;                                  // the phase
    std::string secondary_0, secondary_1, secondary_2, secondary_3, secondary_4;  // the two windows
    bool invert_image = false;                  // the morning's windows (blue hour first) are shown
    bool now_between_solar_noon_nadir = false;  // the evening half of the day

    friend bool operator==(const Texts&, const Texts&) = default;
};

// The windows of the half of the day `minute` lies in (the morning's again once the evening's
// are over, and the evening's once the morning's are) and the phase: inside a window its name
// and the minutes left, outside it a countdown to the next one. An event the phase depends on
// that is missing gives no phase ("-" alone); a missing window time shows "-".
Texts compute(const Events& events, int minute, bool is12h);

// A countdown of `minutes`: "59 minutes", "1 hour 0 minutes", "2 hours 5 minutes"; "-" once
// it has passed (below 0).
std::string countdownText(int minutes);

}  // namespace golden_hour
