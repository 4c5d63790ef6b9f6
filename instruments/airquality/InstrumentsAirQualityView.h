#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "instruments/airquality/AirQualityData.h"
#include "platform/view/Views.h"
#include "state/LayoutSettings.h"

// The air-quality tile: the place's US EPA index as its class name and as a dot on a coloured
// scale from 0 to 6 over the label "US EPA Index", or an offline notice when the air-quality
// request failed (the index "-1"). Worked out each time the tile comes on screen, so a later
// good reply clears the notice. A tap opens the air-quality page.
struct InstrumentsAirQualityView {
    bool isWeatherLoaded = false;
    std::int64_t id = 0, id_location = 0, id_skin = 0;
    std::string image, name, is_day;  // kept, not drawn
    double utc_offset = 0;
    std::string weatherapi_current_bulk_aqi_us_epa_index_arr;
    std::string weatherapi_current_bulk_aqi_gb_defra_index_arr;  // kept, not shown

    static constexpr double kScaleEnd = 6;

    struct State : platform::view::ViewState {
        platform::view::State<std::shared_ptr<LayoutSettings>> layout{this,
                                                                      std::make_shared<LayoutSettings>()};
        platform::view::State<int> is_api_in_error{this, 0};
        platform::view::State<std::string> air_quality{this, ""};
        platform::view::State<std::string> air_quality_desc{this, ""};
        platform::view::State<AirQualityData> data{this, AirQualityData(1, 0, kScaleEnd, 0, kScaleEnd)};
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    // Each time the tile comes on screen: the text size, the offline state, the class text and
    // the dot.
    void updateAirQuality(State& state) const;

    // The index when the text is one of 1 to 6 (an optional sign, digits only).
    static std::optional<std::int64_t> index(std::string_view text);
    // The service's mark of a failed request.
    static bool isOffline(std::string_view text);

    friend bool operator==(const InstrumentsAirQualityView&, const InstrumentsAirQualityView&) = default;
};
