#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "weather/PlaceWeather.h"
#include "weather/WeatherViewModel.h"

// The weather of one load of the weather tab: the places it asked for, where each page is among
// them, and the record of each place, filled by the load's own replies step by step. The screen
// takes the pages' records only from the load under way.
struct WeatherLoad {
    // The coordinate list of the requests, one slot per place asked for.
    std::vector<WeatherViewModel::Place> places;
    // The slot of each page; none for a page the load left out (a device position not known yet).
    std::vector<std::optional<std::size_t>> slotOfPage;
    // The record of each slot, as far as the replies have come.
    std::vector<PlaceWeather> records;

    // Each step's reply, slot by slot; a reply shorter than the slots leaves the rest without
    // that part.
    void takeForecast(std::vector<PlaceWeather> forecast) { records = std::move(forecast); }
    void takeEvents(const std::vector<PlaceWeather::Events>& events) { take(events, &PlaceWeather::events); }
    void takeAirQuality(const std::vector<PlaceWeather::AirQuality>& airQuality) {
        take(airQuality, &PlaceWeather::airQuality);
    }

    // One record per page: its slot's, or an empty one for a page without weather.
    std::vector<PlaceWeather> pages() const {
        std::vector<PlaceWeather> byPage(slotOfPage.size());
        for (std::size_t page = 0; page < slotOfPage.size(); ++page)
            if (slotOfPage[page] && *slotOfPage[page] < records.size())
                byPage[page] = records[*slotOfPage[page]];
        return byPage;
    }

  private:
    template <typename Part>
    void take(const std::vector<Part>& parts, std::optional<Part> PlaceWeather::*member) {
        if (records.size() < parts.size()) records.resize(parts.size());
        for (std::size_t slot = 0; slot < records.size(); ++slot)
            records[slot].*member = slot < parts.size() ? std::optional<Part>(parts[slot]) : std::nullopt;
    }
};
