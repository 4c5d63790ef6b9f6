#pragma once

#include <concepts>
#include <optional>
#include <string>

#include "platform/core/Calendar.h"
#include "platform/core/Date.h"
#include "platform/core/TimeZone.h"

namespace platform::chart {

// A value a mark plots along one axis, with the label that names it ("Hour", "Temperature"). The
// label is for describing the chart, never drawn. A date may carry a calendar unit: the mark
// then stands for the whole hour (or day) the date falls in, in the device's calendar.
//
//     PlottableValue::value("Hour", point.hour, core::CalendarUnit::hour)         // an hour band
//     PlottableValue::value("Hour", now)                                          // an instant
//     PlottableValue::value("Temperature", point.value.value_or(0))                // a number
class PlottableValue {
  public:
    static PlottableValue value(std::string label, core::Date date,
                                std::optional<core::CalendarUnit> unit = std::nullopt);
    template <typename T>
    requires std::integral<T> || std::floating_point<T>
    static PlottableValue value(std::string label, T number) {
        PlottableValue v;
        v.label_ = std::move(label);
        v.number_ = static_cast<double>(number);
        return v;
    }

    const std::string& label() const { return label_; }
    bool isDate() const { return isDate_; }
    // The number, or the date in seconds since 1970.
    double number() const { return number_; }
    // hour or day bins a date; other units (and numbers) are plotted as they are.
    const std::optional<core::CalendarUnit>& unit() const { return unit_; }

    // The span the value stands for, in seconds for dates: its bin, or the value itself twice.
    struct Span {
        double start = 0;
        double end = 0;
        friend bool operator==(const Span&, const Span&) = default;
    };
    Span span() const;
    // The same, reusing the zone offsets of earlier values: binning many dates in a row.
    class Bins {
      public:
        Bins();
        int secondsFromGMT(double seconds);

      private:
        core::TimeZone zone_;
        double bucket_ = -1;
        int offset_ = 0;
    };
    Span span(Bins& bins) const;

  private:
    PlottableValue() = default;
    std::string label_;
    double number_ = 0;
    bool isDate_ = false;
    std::optional<core::CalendarUnit> unit_;
};

}  // namespace platform::chart
