#include "instruments/forecast/ForecastHourlyView.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "instruments/forecast/DashboardCardParts.h"
#include "instruments/forecast/ForecastConditionIcons.h"
#include "instruments/forecast/ForecastUnits.h"
#include "instruments/forecast/LocalDateTime.h"
#include "instruments/observations/ObservationFormatting.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/NumberText.h"
#include "platform/core/TimeZone.h"
#include "state/LocalizedString.h"
#include "ui/ImageLookup.h"
#include "units/UnitCategory.h"
#include "units/UnitFormat.h"

namespace view = platform::view;
using platform::core::NumberText;

namespace {

constexpr const char* kComment = "WeatherView";

// The now cell's temperature with its unit symbol, worked in single precision.
std::string nowTemperature(float celsius, std::int64_t unit) {
    const float value = forecast_units::converted(celsius, unit);
    return ObservationFormatting::print(std::string("%.0f") + UnitFormat::temperatureSymbol(unit), value);
}

// An hour cell's temperature, worked in double precision, with a degree sign in every unit.
std::string hourTemperature(double celsius, std::int64_t unit) {
    double value = celsius;
    if (unit == UnitOption::fahrenheit) value = UnitFormat::fahrenheit(celsius);
    if (unit == UnitOption::kelvin) value = UnitFormat::kelvin(celsius);
    return NumberText::format("%.0f°", value);
}

view::View cellIcon(const std::string& name) {
    using namespace platform::view;
    if (auto picture = ImageLookup::imageNamed(name)) return picture->resizable().scaledToFit().frame(40, 40);
    return Rectangle().fill(Color::clear()).frame(40, 40);
}

view::View cell(std::string time, const std::string& icon, std::string chance, std::string temperature) {
    using namespace platform::view;
    return VStack(alignment::center, 5,
                  {Text(std::move(time)).font(Font::callout()).foregroundColor(Color::white()),
                   VStack(alignment::center, 5,
                          {cellIcon(icon),
                           Text(std::move(chance))
                               .font(Font::footnote())
                               .fontWeight(FontWeight::semibold)
                               .foregroundColor(Color::blue()),
                           Text(std::move(temperature))
                               .font(Font::body())
                               .fontWeight(FontWeight::semibold)
                               .foregroundColor(Color::white())})})
        .padding(5);
}

}  // namespace

void ForecastHourlyView::Slots::append(std::string t, std::string i, std::string c, std::string temp) {
    time.push_back(std::move(t));
    icon.push_back(std::move(i));
    chanceOfRain.push_back(std::move(c));
    temperature.push_back(std::move(temp));
}

std::string ForecastHourlyView::hourLabel(std::int64_t hour, bool is12h) {
    if (hour < 0 || hour > 23) return "";
    if (!is12h) return NumberText::format("%02lld", hour);
    const std::int64_t onClock = hour % 12 == 0 ? 12 : hour % 12;
    return NumberText::format("%lld", onClock) + (hour < 12 ? " AM" : " PM");
}

std::string ForecastHourlyView::formatTime(std::string_view time, bool is12h) {
    platform::core::DateFormatter formatter("HH:mm");
    formatter.setTimeZone(platform::core::TimeZone::gmt());  // read and written in one zone: no shift
    const auto date = formatter.date(time);
    if (!date) return std::string(time);
    formatter.setDateFormat(is12h ? "hh:mm a" : "HH:mm");
    return formatter.string(*date);
}

ForecastHourlyView::Slots ForecastHourlyView::slots(std::int64_t unit, bool is12h,
                                                    std::int64_t forecastDays) const {
    Slots slots;
    std::int64_t running = ObservationFormatting::integer(is_day);
    slots.append(localizedString("weather_components_forecast_hourly_now", kComment),
                 forecastIconName(running, ObservationFormatting::integer(weather_code)), " ",
                 nowTemperature(ObservationFormatting::number(temperature), unit));

    const auto now = LocalDateTime::parse(localtime);
    if (!now) return slots;
    if (forecastDays < 0 || forecast_days.size() != static_cast<std::size_t>(forecastDays)) return slots;
    const std::int64_t hour = now->hour();
    const std::optional<std::int64_t> rise = sunEventHour(sunrise), set = sunEventHour(sunset);

    // The sun cells of an hour: sunrise first; each sets the running flag for the cells after it.
    auto sunCells = [&](std::int64_t i) {
        if (rise == i) {
            slots.append(formatTime(sunrise, is12h), forecastIconName(running, 1000), " ",
                         localizedString("weather_components_instruments_sunrise", kComment));
            running = 1;
        }
        if (set == i) {
            slots.append(formatTime(sunset, is12h), forecastIconName(running, 1001), " ",
                         localizedString("weather_components_instruments_sunset", kComment));
            running = 0;
        }
    };
    auto hourCells = [&](const ForecastDay& day, auto takes) {
        if (!day.hourly) return;
        const auto& records = *day.hourly;
        for (std::int64_t i = 0; i < static_cast<std::int64_t>(records.size()) && i <= 23; ++i) {
            if (!takes(i)) continue;
            const Hourly& record = records[static_cast<std::size_t>(i)];
            const std::int64_t chance = record.chanceofrain.value_or(0);
            slots.append(hourLabel(i, is12h), forecastIconName(running, record.weather_code.value_or(0)),
                         chance != 0 ? NumberText::format("%i%%", chance) : " ",
                         hourTemperature(record.temperature.value_or(0), unit));
            sunCells(i);
        }
    };

    sunCells(hour);
    if (!forecast_days.empty()) hourCells(forecast_days[0], [hour](std::int64_t i) { return i > hour; });
    if (forecast_days.size() > 1) hourCells(forecast_days[1], [hour](std::int64_t i) { return i < hour; });
    return slots;
}

void ForecastHourlyView::applyTimeUnit(State& state, const UnitRows& rows) const {
    state.is12h = forecast_units::is12h(rows, *state.is12h);
}

void ForecastHourlyView::applyTemperatureUnit(State& state, const UnitRows& rows) const {
    state.currentUnit = forecast_units::temperatureUnit(rows, *state.currentUnit);
}

void ForecastHourlyView::fillHourlySlots(State& state) const {
    state.layout = std::make_shared<LayoutSettings>();
    state.userUnitsViewModel->loadTimeUnit([&](const UnitRows& rows) { applyTimeUnit(state, rows); });
    state.userUnitsViewModel->loadTemperatureUnit(
        [&](const UnitRows& rows) { applyTemperatureUnit(state, rows); });
    Slots made = slots(*state.currentUnit, *state.is12h, *state.weatherSettings->weather_forecast_days);
    const bool several = made.time.size() > 1;
    state.day0_time = std::move(made.time);
    state.day0_icon = std::move(made.icon);
    state.day0_chance_of_rain = std::move(made.chanceOfRain);
    state.day0_temperature = std::move(made.temperature);
    if (several) state.show = 1;
}

void ForecastHourlyView::weatherLoadedChanged(State& state, bool loaded) const {
    state.isWeatherLoaded = loaded;
    fillHourlySlots(state);
}

view::View ForecastHourlyView::body(State& state, view::Context&) const {
    using namespace platform::view;
    const LayoutSettings& layout = **state.layout;
    std::vector<View> cells;
    if (*state.show == 1) {
        const std::size_t count =
            std::min({state.day0_time->size(), state.day0_icon->size(), state.day0_chance_of_rain->size(),
                      state.day0_temperature->size()});
        for (std::size_t i = 0; i < count; ++i)
            cells.push_back(cell((*state.day0_time)[i], (*state.day0_icon)[i],
                                 (*state.day0_chance_of_rain)[i], (*state.day0_temperature)[i])
                                .id(i));
    } else {
        for (int i = 0; i < 12; ++i) cells.push_back(cell("", "0000", " ", " ").id(i));
    }

    // Flexible room without a minimum and no spacing beside it: the header and a full strip
    // just fit the dashboard's 190 points.
    View content = VStack(alignment::center, 0,
                          {
                              VStack({dashboard_card::header({"components_components_forecast_hourly.png",
                                                              "components_forecast_hourly", true, false},
                                                             layout)})
                                  .unredacted(),
                              Spacer(0),
                              ScrollView(ScrollAxes::horizontal, false, HStack(std::move(cells))),
                              Spacer(0),
                          })
                       .padding();
    return VStack({ZStack({dashboard_card::background(), content})})
        .dynamicTypeSize(DynamicTypeSize::xSmall | DynamicTypeSize::xxxLarge)
        .onAppear([strip = *this, &state] { strip.fillHourlySlots(state); })
        .onChange(isWeatherLoaded,
                  [strip = *this, &state](const bool& loaded) { strip.weatherLoadedChanged(state, loaded); })
        .redacted(!*state.isWeatherLoaded);
}
