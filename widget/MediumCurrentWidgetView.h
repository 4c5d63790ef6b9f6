#pragma once

#include "platform/view/View.h"
#include "widget/CurrentWeatherViewStruct.h"

// The medium face of the current-conditions widget: the current-conditions block on the left,
// seven detail rows (label and value with its unit) on the right.
struct MediumCurrentWidgetView {
    CurrentWeatherViewStruct currentWeatherViewStruct;
    platform::view::View body() const;

    // The rows' label keys and value texts, top to bottom.
    struct DetailRow {
        const char* key;
        std::string value;
    };
    static std::vector<DetailRow> detailRows(const CurrentWeatherViewStruct& record);
};
