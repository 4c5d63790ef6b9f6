#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/view/Views.h"
#include "state/LayoutSettings.h"
#include "units/UserUnitsViewModel.h"
#include "weather/ForecastDays.h"

// The barometer's dashboard tile: a dial drawn for the user's pressure unit with a needle
// turned by the place's current pressure, and the pressure in that unit beneath it. Each time
// it comes on screen it reads the unit and turns the needle; a tap opens the detail page.
struct InstrumentsBarometerView {
    bool isWeatherLoaded = false;
    std::int64_t id = 0;
    std::int64_t id_location = 0;
    std::int64_t id_skin = 0;
    std::string image;    // kept, not drawn
    std::string name;     // kept, not drawn
    std::string current;  // millibar, as text
    ForecastDays forecast_days;
    double utc_offset = 0;

    // Every dial carries its scale at the same angles: 960 mbar under the unturned needle,
    // 26.05 degrees for every 10 mbar, up to 1060 mbar.
    static constexpr double kScaleStart = 960;
    static constexpr double kScaleEnd = 1060;
    static constexpr double kDegreesPer10 = 26.05;

    struct State : platform::view::ViewState {
        platform::view::State<std::shared_ptr<LayoutSettings>> layout{this,
                                                                      std::make_shared<LayoutSettings>()};
        platform::view::StateObject<UserUnitsViewModel> userUnitsViewModel{this};
        platform::view::State<double> barometer_angle{this, 0};
        platform::view::State<std::string> imageText{this, ""};
        platform::view::State<std::string> pressureText{this, ""};
        platform::view::State<std::string> unitText{this, ""};
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    // On each appearance: the needle, then the unit load with `updateUnitTexts`.
    void updateNeedleAngle(State& state) const;
    void updateUnitTexts(State& state, const UnitRows& rows) const;

    // The needle's angle for a pressure in millibar, held at the scale's ends; 0 (the scale's
    // start) without a reading.
    static double needleAngle(std::optional<double> millibar);

    friend bool operator==(const InstrumentsBarometerView&, const InstrumentsBarometerView&) = default;
};
