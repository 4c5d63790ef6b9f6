#pragma once

#include <cstdint>

#include "platform/observe/ObservableObject.h"
#include "platform/observe/Published.h"

// The number of forecast days the app asks for and shows. Fixed at 10;
// observable so that views can keep one in their state.
class WeatherSettings : public platform::observe::ObservableObject {
  public:
    platform::observe::Published<std::int64_t> weather_forecast_days{this, 10};
};
