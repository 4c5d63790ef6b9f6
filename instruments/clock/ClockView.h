#pragma once

#include <memory>
#include <string>

#include "platform/core/TimerPublisher.h"
#include "platform/view/Views.h"
#include "state/LayoutSettings.h"
#include "units/UserUnitsViewModel.h"

// The dashboard's clock card: the time of day at a place as an analogue face
// and as a digital text with seconds, both stepping once a second while the
// card is shown in the window (out of sight it stands still). The card holds
// the device clock's UTC time of day, read once a second, and both the face
// and the text show that one time moved by `utc_offset` hours (negative and
// fractional offsets included). The digital text follows the user's time
// format (24 or 12 hours) and, with the header, the app's text size. Until the
// place's weather has loaded the card shows placeholders; only its header
// stays readable.
struct ClockView {
    bool isWeatherLoaded = false;
    std::string image;  // the component's image and name; the header draws its own
    std::string name;
    double utc_offset = 0;

    // A UTC time of day.
    struct Time {
        int sec = 0;
        int min = 0;
        int hour = 0;
        friend bool operator==(const Time&, const Time&) = default;
    };
    // The hands' turns in degrees, clockwise from 12 o'clock; not reduced to
    // one turn, and negative for a time before UTC's.
    struct HandAngles {
        double second = 0;
        double minute = 0;
        double hour = 0;
    };

    struct State : platform::view::ViewState {
        platform::view::State<bool> is12h{this, false};
        platform::view::State<std::shared_ptr<LayoutSettings>> layout{this,
                                                                      std::make_shared<LayoutSettings>()};
        // The card's own unit model, for the time format.
        platform::view::StateObject<UserUnitsViewModel> userUnitsViewModel{this};
    };

    // The face and the text take the offset as `clock_time::placeOffset` does:
    // 0 for one that is not a finite number or lies beyond 18 hours.
    static HandAngles handAngles(const Time& utc, double utcOffset);
    // "HH:mm:ss", or "hh:mm:ss" and the locale's AM/PM symbol: the place's
    // time of day at the UTC time of day `utc` (`clock_time::placeTime`).
    static std::string timeText(const Time& utc, double utcOffset, bool is12h);
    // The UTC time of day on the device clock now.
    static Time currentUTCTime();

    platform::view::View body(State& state, platform::view::Context& context) const;

    friend bool operator==(const ClockView&, const ClockView&) = default;

    // The parts of the card a tick leaves as they are, each a component of equal inputs, so
    // that a tick runs neither body and draws them from their kept pixels: the header (the
    // clock's icon and title) and the face's dial (the disc, the sixty ticks and the numerals).
    struct Header {
        platform::view::Font font;
        platform::view::View body() const;
        friend bool operator==(const Header&, const Header&) = default;
    };
    struct Dial {
        platform::view::View body() const;
        friend bool operator==(const Dial&, const Dial&) = default;
    };
    // The part that steps once a second, the hands and the digits: a component that holds the
    // time itself, so that a tick describes it alone and not the card around it.
    struct Ticking {
        double utc_offset = 0;
        bool is12h = false;
        platform::view::Font digitsFont;
        bool isWeatherLoaded = false;

        struct State : platform::view::ViewState {
            platform::view::State<Time> currentTime{this, Time{}};
            std::shared_ptr<platform::core::TimerPublisher> receiver =
                platform::core::TimerPublisher::every(1);
        };
        platform::view::View body(State& state, platform::view::Context& context) const;
        friend bool operator==(const Ticking&, const Ticking&) = default;
    };

  private:
    static void updateTime(Ticking::State& state);
    void refreshSettings(State& state) const;
    static platform::view::View face(const HandAngles& angles);
};
