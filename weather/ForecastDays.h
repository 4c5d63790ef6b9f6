#pragma once

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "weather/ForecastDay.h"

// A place's forecast days as the cards and their pages take them: one list, never changed once
// made, that every copy shares. A card's inputs and the views built from them copy it freely
// without copying the days and their hours. Reads like a `const std::vector<ForecastDay>`.
class ForecastDays {
  public:
    ForecastDays() : days_(none()) {}
    ForecastDays(std::vector<ForecastDay> days)  // NOLINT: a list of days is a forecast
        : days_(std::make_shared<const std::vector<ForecastDay>>(std::move(days))) {}
    ForecastDays(std::initializer_list<ForecastDay> days) : ForecastDays(std::vector<ForecastDay>(days)) {}

    const std::vector<ForecastDay>& list() const { return *days_; }
    operator const std::vector<ForecastDay>&() const { return *days_; }  // NOLINT: read as the list

    std::size_t size() const { return days_->size(); }
    bool empty() const { return days_->empty(); }
    const ForecastDay& operator[](std::size_t i) const { return (*days_)[i]; }
    const ForecastDay& at(std::size_t i) const { return days_->at(i); }
    const ForecastDay& front() const { return days_->front(); }
    const ForecastDay& back() const { return days_->back(); }
    std::vector<ForecastDay>::const_iterator begin() const { return days_->begin(); }
    std::vector<ForecastDay>::const_iterator end() const { return days_->end(); }

    // Equal days; one shared list is equal to itself without comparing them.
    friend bool operator==(const ForecastDays& a, const ForecastDays& b) {
        return a.days_ == b.days_ || *a.days_ == *b.days_;
    }

  private:
    static const std::shared_ptr<const std::vector<ForecastDay>>& none() {
        static const auto empty = std::make_shared<const std::vector<ForecastDay>>();
        return empty;
    }

    std::shared_ptr<const std::vector<ForecastDay>> days_;
};
