#pragma once

#include <functional>
#include <string>

#include "platform/view/testing/Scene.h"

// The observation and forecast cards' part of the first screens, on the weather tab once its
// weather has come: the first page that holds them with its weather, tall enough to show them all
// ("weather-forecast-cards"), the observations detail page that the current-observations card
// opens ("observations-detail") and the ten-day page of the daily card ("forecast-ten-day").
// It leaves the tab on its first page.
void tourForecastCards(platform::view::testing::Scene& scene,
                       const std::function<void(const std::string&)>& shoot);
