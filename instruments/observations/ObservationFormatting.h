#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "units/UnitCategory.h"
#include "units/UserUnitsViewModel.h"

// The texts the current-observations views show, formed from the place's metric texts in the
// unit the user chose for each category. The tiles and the detail page share these rules and
// differ only in the few places `ObservationForm` names.
//
// Numbers: an input is read as a single-precision number when the whole text is one (C locale;
// "nan" and "inf" too), else it counts as 0; the missing-value marker "-1" is a value like any
// other. Every conversion step rounds to single precision on its own (the build never fuses a
// multiplication with an addition). Texts are printed from the value widened to double with
// the C library's rounding (ties to even, "-0" keeps its sign); a NaN prints "nan".
//
// Unit rows: only the first row counts. A first row whose `id` is 0 (the default row a load
// hands over when nothing is stored) stands for the category's first option; otherwise its
// `units_id` names the option, and an id that is none of the category's leaves every text
// formed from a format empty. An empty list counts as the default row. Each category's texts
// come from a table keyed by option (the number's format), the conversions and the unit
// symbols of `UnitFormat`.
enum class ObservationForm {
    tile,        // the simple and the complex tile
    detailPage,  // the observations detail page
};

struct ObservationFormatting {
    // The first row's choice: the default row, or the option its `units_id` names.
    struct UnitChoice {
        bool defaultRow = false;
        std::optional<std::int64_t> unitsId;
        // The option in effect in `category`: its first for the default row, else the named
        // option when it is one of the category's; none otherwise.
        std::optional<std::int64_t> option(UnitCategory category) const;
    };
    static UnitChoice choice(const UnitRows& rows);

    // A measured input: the whole text as a float, 0 otherwise.
    static float number(std::string_view text);
    // The day flag and condition codes: a decimal integer (optional sign), 0 otherwise.
    static std::int64_t integer(std::string_view text);
    // The day flag means day when it reads as exactly the integer 1 ("1", "01", "+1").
    static bool isDay(std::string_view is_day) { return integer(is_day) == 1; }
    // `value` widened to double in a printf format with one conversion ("%.1f mmHg").
    static std::string print(std::string_view format, float value);

    struct TemperatureTexts {
        std::string currentText, perceivedText;
    };
    // "%.0f°C", "%.0f°F" or "%.0fK"; on the tiles the perceived text starts with the localised
    // label and a space.
    static TemperatureTexts temperature(const UnitRows& rows, std::string_view current,
                                        std::string_view perceived, ObservationForm form);

    struct VisibilityTexts {
        std::string vis, icon, condition;
    };
    // The visibility in km or mi (the tiles put the localised label before it), with the
    // condition's icon name and description, which follow `is_day` and `weather_code` whatever
    // the unit.
    static VisibilityTexts visibility(const UnitRows& rows, std::string_view visibility,
                                      std::string_view is_day, std::string_view weather_code,
                                      ObservationForm form);

    // The pressure in mBar, inHg, mmHg, hPa, kPa or torr.
    static std::string pressure(const UnitRows& rows, std::string_view pressure);

    // The precipitation in mm, in cm above 10 mm under the millimetre option (not under the
    // default row), or in inches.
    static std::string precipitation(const UnitRows& rows, std::string_view rain);

    struct WindTexts {
        std::string windText, windUnitText;
    };
    // The speed's number and the localised name of its unit: km/h, mph, m/s, knots, Beaufort.
    static WindTexts windSpeed(const UnitRows& rows, std::string_view wind);

    // The Beaufort force 0 to 17 of a speed in knots; a NaN is force 0.
    static float beaufortForce(float knots);
};
