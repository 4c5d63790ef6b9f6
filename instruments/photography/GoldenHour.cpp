#include "instruments/photography/GoldenHour.h"

#include "instruments/kit/ClockTime.h"
#include "instruments/kit/InstrumentReading.h"
#include "platform/view/LocalizedText.h"
#include "state/LocalizedString.h"

namespace golden_hour {

namespace {

using clock_time::kMinutesPerDay;
using Minute = std::optional<int>;

std::string key(const char* name, const char* comment) {
    return localizedString(std::string("weather_components_instruments_photography_") + name, comment);
}
std::string phaseKey(const char* name) {
    return key(name, "components");
}

// `later` taken on or after `earlier`: a time before it is the next day's.
Minute after(Minute later, Minute earlier) {
    if (!later || !earlier) return std::nullopt;
    return *later < *earlier ? *later + kMinutesPerDay : *later;
}

Minute minus(Minute a, Minute b) {
    if (!a || !b) return std::nullopt;
    return *a - *b;
}

std::string timeText(Minute minute, bool is12h) {
    return minute ? clock_time::text(*minute, is12h) : std::string(instrument_reading::kNoData);
}

// "06:00-06:10", or "-" when an end is missing.
std::string windowText(Minute start, Minute end, bool is12h) {
    if (!start || !end) return instrument_reading::kNoData;
    return timeText(start, is12h) + "-" + timeText(end, is12h);
}

std::string lengthText(Minute minutes) {
    const std::string duration = key("duration", "WeatherView"), unit = key("minutes", "WeatherView");
    if (!minutes) return duration + " " + instrument_reading::kNoData + " " + unit;
    return platform::view::formatText("%@ %i %@", {duration, *minutes, unit});
}

// The unrolled events: the evening's after its golden hour's start, the morning's after dawn.
struct Day {
    Minute down, blueEnd, goldenEnd, golden, blueStart, dusk;
};

Day unrolled(const Events& e) {
    Day d;
    d.down = e.down;
    const Minute sunrise = after(e.sunrise, e.down);
    d.blueEnd = morningBlueEnd(e);
    if (d.blueEnd && e.down && *d.blueEnd < *e.down) *d.blueEnd += kMinutesPerDay;
    d.goldenEnd = after(e.golden_hour_end, d.blueEnd ? d.blueEnd : sunrise);
    d.golden = e.golden_hour;
    const Minute sunset = after(e.sunset, e.golden_hour);
    d.blueStart = eveningBlueStart(e);
    if (d.blueStart && sunset && *d.blueStart < *sunset) *d.blueStart += kMinutesPerDay;
    d.dusk = after(e.dusk, sunset);
    return d;
}

// The window block: two windows back to back, from `start` over `middle` to `end`.
void windows(const char* half, Minute start, Minute middle, Minute end, bool is12h, Texts& t) {
    t.secondary_0 = key(half, "WeatherView");
    t.secondary_1 = windowText(start, middle, is12h);
    t.secondary_2 = lengthText(minus(middle, start));
    t.secondary_3 = windowText(middle, end, is12h);
    t.secondary_4 = lengthText(minus(end, middle));
}

// The morning's: the blue hour, then the golden hour.
void morningSet(const Day& d, bool is12h, Texts& t) {
    windows("morning", d.down, d.blueEnd, d.goldenEnd, is12h, t);
    t.invert_image = true;
}

// The evening's: the golden hour, then the blue hour.
void eveningSet(const Day& d, bool is12h, Texts& t) {
    windows("evening", d.golden, d.blueStart, d.dusk, is12h, t);
    t.invert_image = false;
}

std::string minutesLeft(const char* keyName, int minutes) {
    return platform::view::formatText("%@ %i %@", {phaseKey(keyName), minutes, key("minutes", "components")});
}

void noPhase(Texts& t) {
    t.primary_1 = std::string();
    t.primary_2 = instrument_reading::kNoData;
    t.primary_3 = std::string();
}

// The phase against three times in turn (a window's start, its middle, its end), with the keys
// of that half; `after` runs when the time is past the third.
struct Half {
    Minute start, middle, end;
    const char *nameFirst, *nameSecond, *endKey, *leftKey, *before;
};

// The phase before a window that begins at `start`: its phrase and the countdown.
void countdownTo(Minute start, int now, const char* before, Texts& t) {
    if (!start) return noPhase(t);
    t.primary_1 = phaseKey(before);
    t.primary_2 = countdownText(*start - now);
    t.primary_3 = localizedString(" ", "components");
}

bool phase(const Half& h, int now, Texts& t) {
    if (!h.start || !h.middle || !h.end) {
        noPhase(t);
        return true;
    }
    if (now < *h.start) {
        countdownTo(h.start, now, h.before, t);
        return true;
    }
    t.primary_1 = phaseKey("now");
    if (now <= *h.middle) {
        t.primary_2 = phaseKey(h.nameFirst);
        t.primary_3 = now == *h.middle ? phaseKey(h.endKey) : minutesLeft(h.leftKey, *h.middle - now);
        return true;
    }
    if (now <= *h.end) {
        t.primary_2 = phaseKey(h.nameSecond);
        t.primary_3 = now == *h.end ? phaseKey(h.endKey) : minutesLeft(h.leftKey, *h.end - now);
        return true;
    }
    return false;  // the half's windows are over
}

}  // namespace

Events Events::of(const std::string& down, const std::string& sunrise, const std::string& golden_hour_end,
                  const std::string& solar_noon, const std::string& golden_hour, const std::string& sunset,
                  const std::string& dusk) {
    using clock_time::minuteOf;
    return {minuteOf(down),       minuteOf(sunrise),     minuteOf(golden_hour_end),
            minuteOf(solar_noon), minuteOf(golden_hour), minuteOf(sunset),
            minuteOf(dusk)};
}

std::optional<int> morningBlueEnd(const Events& e) {
    const Minute u = minus(after(e.sunrise, e.down), e.down);
    if (!u) return std::nullopt;
    return (*e.down + (*u - (4 * *u) / 6)) % kMinutesPerDay;
}

std::optional<int> eveningBlueStart(const Events& e) {
    const Minute v = minus(after(e.dusk, e.sunset), e.sunset);
    if (!v) return std::nullopt;
    return (*e.sunset + (4 * *v) / 6) % kMinutesPerDay;
}

Texts compute(const Events& e, int now, bool is12h) {
    Texts t;
    const Day d = unrolled(e);
    const bool evening = e.solar_noon && now > *e.solar_noon;
    t.now_between_solar_noon_nadir = evening;
    if (!e.solar_noon) {
        morningSet(d, is12h, t);
        noPhase(t);
        return t;
    }
    if (!evening) {
        morningSet(d, is12h, t);
        const Half morning{d.down,
                           d.blueEnd,
                           d.goldenEnd,
                           "golden_hour_morning_2",
                           "golden_hour_morning_5",
                           "golden_hour_morning_3",
                           "golden_hour_morning_4",
                           "golden_hour_morning_1"};
        if (phase(morning, now, t)) return t;
        // The morning's windows are over: the evening's next.
        eveningSet(d, is12h, t);
        countdownTo(d.golden, now, "golden_hour_evening_1", t);
        return t;
    }
    eveningSet(d, is12h, t);
    const Half eveningHalf{d.golden,
                           d.blueStart,
                           d.dusk,
                           "golden_hour_evening_2",
                           "golden_hour_evening_5",
                           "golden_hour_evening_3",
                           "golden_hour_evening_4",
                           "golden_hour_evening_1"};
    if (phase(eveningHalf, now, t)) return t;
    // The evening's windows are over: the next morning's.
    morningSet(d, is12h, t);
    countdownTo(d.down ? std::optional<int>(*d.down + kMinutesPerDay) : std::nullopt, now,
                "golden_hour_morning_1", t);
    return t;
}

std::string countdownText(int minutes) {
    if (minutes < 0) return instrument_reading::kNoData;
    const int hours = minutes / 60, rest = minutes - 60 * hours;
    const std::string unit = key("minutes", "components");
    if (hours == 0) return platform::view::formatText("%i %@", {rest, unit});
    return platform::view::formatText("%i %@ %i %@",
                                      {hours, key(hours == 1 ? "hour" : "hours", "components"), rest, unit});
}

}  // namespace golden_hour
