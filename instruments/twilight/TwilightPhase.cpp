#include "instruments/twilight/TwilightPhase.h"

#include <array>

#include "instruments/kit/ClockTime.h"

namespace twilight_phase {

namespace {

struct Row {
    double move;
    const char* key;
};

constexpr const char* kPrefix = "weather_components_instruments_twilight_";

// The rows of a half: before event 1, the five events, after event 5.
const std::array<Row, 7> kMorning{{{0, "night_description"},
                                   {-20, "night_end"},
                                   {-38, "nautical_down"},
                                   {-56, "down"},
                                   {-74, "sunrise"},
                                   {-92, "sunrise_end"},
                                   {-112, "day_description"}}};
const std::array<Row, 7> kEvening{{{0, "day_description"},
                                   {20, "sunset_start"},
                                   {38, "sunset"},
                                   {56, "dusk"},
                                   {74, "nautical_dusk"},
                                   {92, "night"},
                                   {112, "night_description"}}};

Phase row(bool evening, const Row& r) {
    return {evening, r.move, std::string(kPrefix) + r.key};
}

}  // namespace

Events Events::of(const std::string& night_end, const std::string& nautical_down, const std::string& down,
                  const std::string& sunrise, const std::string& sunrise_end, const std::string& sunset_start,
                  const std::string& sunset, const std::string& dusk, const std::string& nautical_dusk,
                  const std::string& night, const std::string& solar_noon) {
    auto at = [](const std::string& text) { return clock_time::minuteOf(text).value_or(0); };
    return {at(night_end),     at(nautical_down), at(down),      at(sunrise),
            at(sunrise_end),   at(sunset_start),  at(sunset),    at(dusk),
            at(nautical_dusk), at(night),         at(solar_noon)};
}

Phase phaseAt(const Events& e, int minute) {
    const bool evening = minute > e.solar_noon;
    const std::array<int, 5> events =
        evening ? std::array<int, 5>{e.sunset_start, e.sunset, e.dusk, e.nautical_dusk, e.night}
                : std::array<int, 5>{e.night_end, e.nautical_down, e.down, e.sunrise, e.sunrise_end};
    const auto& rows = evening ? kEvening : kMorning;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (minute < events[i]) return row(evening, rows[i]);
        if (minute == events[i]) return row(evening, rows[i + 1]);
    }
    return row(evening, rows[6]);
}

}  // namespace twilight_phase
