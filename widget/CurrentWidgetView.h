#pragma once

#include "platform/view/View.h"
#include "widget/CurrentWeatherViewStruct.h"

// The current-conditions widget on the home screen: the small layout, or the medium one
// (MediumCurrentWidgetView) for the medium family; nothing for any other family.
struct CurrentWidgetView {
    CurrentWeatherViewStruct currentWeatherViewStruct;
    platform::view::View body(platform::view::Context& context) const;
};

// The small face: the current-conditions block at the leading edge.
struct SmallCurrentWidgetView {
    CurrentWeatherViewStruct currentWeatherViewStruct;
    platform::view::View body() const;
};

// The column both home-screen layouts show: place row, condition image, temperature,
// condition text, and a spacer at the foot.
platform::view::View currentConditionsBlock(const CurrentWeatherViewStruct& record);
// The place row: the name, then "location.fill" when the entry is the device position.
platform::view::View placeRow(const std::string& name, std::int64_t is_current_location);
// The condition text in at most two lines, taking their full height.
platform::view::View conditionText(const std::string& description);
// The condition image in its 45-point slot, drawn 10 points to the left.
platform::view::View conditionImage(const std::string& image);
