#include "instruments/uvmeter/UvMeterReading.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "instruments/kit/InstrumentReading.h"
#include "ui/AppColor.h"

namespace view = platform::view;

std::optional<std::int64_t> UvMeterReading::index(std::string_view current) {
    std::string_view digits = current;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty() || !((digits.front() >= '0' && digits.front() <= '9') || digits.front() == '-'))
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || value < 0) return std::nullopt;
    return value;
}

view::Color uvIndexColor(std::int64_t index) {
    if (index < 0) return AppColor::accent();
    if (index <= 2) return view::Color::rgb(0.5255, 0.8980, 0.9412);
    if (index <= 5) return view::Color::rgb(0.9922, 0.7882, 0.4549);
    if (index <= 7) return view::Color::rgb(0.9961, 0.5765, 0.2275);
    if (index <= 10) return view::Color::rgb(0.9961, 0.1961, 0.5098);
    return view::Color::rgb(0.6824, 0.4118, 0.9216);
}

UvMeterReading UvMeterReading::standard(const std::string& current) {
    const auto u = index(current);
    if (!u) return {std::nullopt, std::nullopt, "", instrument_reading::kNoData};
    const char* key = *u < 3     ? "weather_components_instruments_uv_meter_low"
                      : *u <= 5  ? "weather_components_instruments_uv_meter_medium"
                      : *u <= 7  ? "weather_components_instruments_uv_meter_high"
                      : *u <= 10 ? "weather_components_instruments_uv_meter_very_high"
                                 : "weather_components_instruments_uv_meter_extremly_high";
    return {30.0 * double(std::min<std::int64_t>(*u, 11)), uvIndexColor(*u), key, current};
}

UvMeterReading UvMeterReading::tessor(const std::string& current) {
    static constexpr std::array<double, 12> kMarks{0, 23, 45, 67, 90, 112, 135, 158, 180, 202, 225, 248};
    const auto u = index(current);
    if (!u) return {std::nullopt, std::nullopt, "", instrument_reading::kNoData};
    const char* key = *u <= 3   ? "instruments_uv_meter_tessor_description_description_0_1"
                      : *u == 4 ? "instruments_uv_meter_tessor_description_description_0_2"
                      : *u == 5 ? "instruments_uv_meter_tessor_description_description_0_3"
                      : *u <= 7 ? "instruments_uv_meter_tessor_description_description_0_4"
                                : "instruments_uv_meter_tessor_description_description_0_5";
    return {kMarks[std::size_t(std::min<std::int64_t>(*u, 11))], std::nullopt, key, current};
}
