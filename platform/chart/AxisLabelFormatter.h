#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"

U_NAMESPACE_BEGIN
class NumberFormat;
U_NAMESPACE_END

namespace platform::chart {

// The texts of the default axes' labels in the current locale (the app's language): hours as the locale
// writes an hour alone ("12 AM", "6 PM" in en_US; "00", "18" in it_IT; "18 Uhr" in de_DE), days as month and
// day ("Mar 29", "29 mar"), numbers with the locale's separators. Follows `core::Locale::current()` and
// `core::TimeZone::current()` as they are at each call.
class AxisLabelFormatter {
  public:
    AxisLabelFormatter();
    ~AxisLabelFormatter();
    AxisLabelFormatter(const AxisLabelFormatter&) = delete;
    AxisLabelFormatter& operator=(const AxisLabelFormatter&) = delete;

    std::string hour(core::Date date);
    std::string day(core::Date date);
    // At most `decimals` decimals, trailing zeros left out ("0.5", "1").
    std::string number(double value, int decimals);

    // The locale's pattern for a skeleton of date fields ("j" an hour, "MMMd" a day).
    static std::string pattern(const std::string& localeIdentifier, const std::string& skeleton);

  private:
    core::DateFormatter& formatter(const std::string& skeleton);

    std::string localeIdentifier_;
    std::string zoneIdentifier_;
    std::map<std::string, core::DateFormatter> dates_;
    std::map<int, std::unique_ptr<icu::NumberFormat>> numbers_;
};

}  // namespace platform::chart
