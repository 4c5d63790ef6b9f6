#pragma once

#include "app/tour/Tour.h"

// The observation and forecast cards' part of the first screens, on the weather tab once its
// weather has come: the first page that holds them, tall enough to show them all
// ("weather-forecast-cards"), the observations detail page that the current-observations card
// opens ("observations-detail"), the same page of cards while the tab loads again on the way back
// ("weather-cards-loading"), and the ten-day page of the daily card ("forecast-ten-day"). It
// leaves the tab on its first page in the usual window.
void tourForecastCards(Tour& tour);
