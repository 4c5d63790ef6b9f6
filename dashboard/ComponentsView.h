#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "components/CardKind.h"
#include "platform/view/Views.h"
#include "weather/ForecastDays.h"

// One dashboard card: a component placed on a place's page with every value of that place that
// any card kind may need. The page grid builds one for each placed component; the card shows the
// view its kind id (`id_components`) names, in the drawing its skin id (`id_skin`) chooses, in a
// frame of the height of its kind's class. Quantities are texts in metric units as the loading
// chain formats them; the record converts nothing and is never written after it is made.
//
// The kinds with a view are the rows of `CardKind::table`; the skins are `CardKind::standardSkin`,
// the standard drawing of every kind, and one edition each of the sun, the hygrometer, the UV
// meter, the anemometer and the pluviometer (`CardKind::sunEdition` ...). An unknown kind, or a
// skin its kind does not take, shows nothing.
struct ComponentsView {
    // The placed component.
    std::int64_t id = 0;
    std::int64_t id_location = 0;
    std::int64_t location_current = 0;  // the compass card's `is_location_current`
    std::int64_t id_components = 0;
    std::int64_t id_skin = 0;
    std::string image_components = "components_components.png";
    std::string name_en_components;
    // Current conditions (degrees Celsius, percent, millibar, degrees, km/h, mm, km).
    std::string temperature, feelslike, humidity, is_day, pressure, wind_degree, wind_dir, wind_speed, precip,
        uv_index, visibility, weather_code;
    ForecastDays forecast_days;
    // Time and position: "yyyy-MM-dd HH:mm", a zone name, hours east of UTC, decimal degrees.
    std::string localtime, timezone_id, utc_offset, lat, lon;
    // Sun and moon events of the place's day ("HH:mm") and the moon's values. `down` and
    // `nautical_down` hold dawn and nautical dawn: the spelling the cards' inputs and the twilight
    // strings' keys ("weather_components_instruments_twilight_down") have always had.
    std::string moon_fraction, moon_phase, moon_distance, moon_rise, moon_set, sunrise, sunset, sunset_start,
        dusk, nautical_dusk, night, sunrise_end, down, nautical_down, night_end, solar_noon, nadir,
        golden_hour, golden_hour_end;
    // Air quality: the US EPA and UK DEFRA indexes, one text each. The `_arr` is kept from the
    // per-place lists of the bulk air-quality reply, of which each holds the place's one entry.
    std::string weatherapi_current_bulk_aqi_us_epa_index_arr, weatherapi_current_bulk_aqi_gb_defra_index_arr;
    // Frame heights of the five classes of cards (points).
    double current_observations_height = 0, forecast_hourly_height = 0, forecast_daily_height = 0,
           instruments_height = 0, sensors_height = 0;
    bool isWeatherLoaded = false;

    // The card: its content, with the text size inside limited to extra small ... extra extra
    // extra large.
    platform::view::View body() const;
    // The kind's view in its frame, or an empty view: the frame's height class and the skins the
    // kind takes come from its row of `CardKind::table`.
    platform::view::View cardContent() const;
    // The height of that frame, read from the table without building the view: the kind's class
    // height, or 0 for a card that shows nothing. What a page's cell holds for the card.
    double frameHeight() const;
    // The kind's view, unframed, in its edition's drawing when `edition` holds.
    platform::view::View kindView(bool edition) const;

    // `utc_offset` read as hours; 0 for a text that is no finite number.
    double offsetNumber() const;
    // The humidity tile's text: `humidity` followed by "%".
    std::string humidityText() const;

    // One forecast day of zeros and empty texts with one such hour: what a card gets before its
    // place's weather has come. Every field holds a value.
    static ForecastDays placeholderForecast();
    // The sample card of layout previews: the temperature tile, not loaded.
    static ComponentsView sample();

    friend bool operator==(const ComponentsView&, const ComponentsView&) = default;

  private:
    // The kind's row when the card shows it: a kind with a row, in a skin it takes; else null.
    const CardKind::Facts* shownKind() const;
};
