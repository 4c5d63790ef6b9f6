#include "instruments/pluviometer/PluviometerScale.h"

#include <cmath>
#include <limits>

#include "instruments/kit/InstrumentReading.h"
#include "platform/view/LocalizedText.h"
#include "units/UnitCategory.h"
#include "units/UnitFormat.h"

namespace {

struct Marks {
    double med, max;
};

Marks millimetreMarks(double v) {
    if (v <= 1) return {0.5, 1};
    if (v <= 5) return {2.5, 5};
    if (v <= 10) return {5, 10};
    if (v <= 50) return {25, 50};
    if (v <= 100) return {50, 100};
    return {v / 2, v};
}

Marks inchMarks(double i) {
    if (i <= 0.1) return {0.05, 0.1};
    if (i <= 0.5) return {0.25, 0.5};
    if (i <= 1) return {0.5, 1};
    if (i <= 2) return {1, 2};
    if (i <= 5) return {2.5, 5};
    if (i <= 10) return {5, 10};
    return {i / 2, i};
}

}  // namespace

void PluviometerScale::update(const UnitRows& rows, const std::string& precip) {
    using platform::view::formatText;
    const auto option = chosenUnitOption(UnitCategory::precipitation, rows);
    const auto millimetres = instrument_reading::reading(precip, 0, std::numeric_limits<double>::max());
    if (option == UnitOption::millimetres) {
        unitMetricInches = true;
        if (!millimetres) {
            metricMmCm = true;
            std::tie(med, max) = std::pair{0.5, 1.0};
            percent.reset();
            precipText = std::string(instrument_reading::kNoData) + " mm";
            return;
        }
        const float p = float(*millimetres);
        metricMmCm = !(p > 10);
        precipText = metricMmCm ? formatText("%.1f %@", {double(p), std::string("mm")})
                                : formatText("%.1f %@", {double(p / 10), std::string("cm")});
        const Marks marks = millimetreMarks(*millimetres);
        med = marks.med;
        max = marks.max;
        percent = *millimetres * 100 / max;
    } else if (option == UnitOption::inches) {
        unitMetricInches = false;
        if (!millimetres) {
            std::tie(med, max) = std::pair{0.05, 0.1};
            percent.reset();
            precipText = std::string(instrument_reading::kNoData) + " in";
            return;
        }
        precipText =
            formatText("%.2f %@", {double(UnitFormat::inches(float(*millimetres))), std::string("in")});
        const double inches = UnitFormat::inches(*millimetres);
        const Marks marks = inchMarks(inches);
        med = marks.med;
        max = marks.max;
        percent = inches * 100 / max;
    } else {
        precipText.clear();
    }
}

std::optional<std::int64_t> PluviometerScale::vesselPercent(std::optional<double> percent) {
    if (!percent || !std::isfinite(*percent)) return std::nullopt;
    const double whole = std::trunc(*percent);
    // 2^63 is the first double beyond the range; -2^63 itself still fits.
    if (whole >= 9223372036854775808.0 || whole < -9223372036854775808.0) return std::nullopt;
    return std::int64_t(whole);
}
