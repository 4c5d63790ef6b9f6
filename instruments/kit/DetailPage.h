#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/view/Views.h"
#include "weather/ForecastDays.h"

// The frame of an instrument's detail page: a list of sections under headers in the headline
// style, bold, above a flexible spacer; the about row that opens the instrument's information
// page; the bordered button of a section.
namespace detail_page {

// What every instrument's detail page is made with, in this order: the tile's flag, the placed
// card, its place and skin (the forecast shows for the standard drawing), the place's forecast
// days and UTC offset.
struct Inputs {
    bool isWeatherLoaded = false;
    std::int64_t id = 0;
    std::int64_t id_location = 0;
    std::int64_t id_skin = 0;
    ForecastDays forecast_days;
    double utc_offset = 0;

    friend bool operator==(const Inputs&, const Inputs&) = default;
};

// A section header: the localised text of `key` (looked up with `comment`), headline, bold.
platform::view::View sectionHeader(const std::string& key, const std::string& comment);
platform::view::View section(const std::string& headerKey, const std::string& comment,
                             platform::view::View content);

// The forecast section's content: the day strip, the day's summary line (title 2, bold, at the
// leading edge, 10 points above and below) and the hourly chart.
platform::view::View forecastBlock(platform::view::View strip, std::string summary,
                                   platform::view::View chart);

// The page: the sections in one list, a spacer below, `onAppear` each time it comes on screen.
platform::view::View page(std::vector<platform::view::View> sections, std::function<void()> onAppear);

// The about section's row: a link labelled with `labelKey` to `destination`, which shows the
// same text as its inline title with the navigation bar shown.
platform::view::View aboutRow(const std::string& labelKey, const std::string& comment,
                              platform::view::View destination);

// A button in the platform's bordered style: its label in the accent colour on a light tint
// of it, in a capsule.
platform::view::View borderedButton(std::function<void()> action, platform::view::View label);

}  // namespace detail_page
