#pragma once

#include "app/tour/Tour.h"

// The first-screens tour's visit of the maps and the component picker from the weather tab on
// show: the map card with its tiles ("weather-map-card"), the map page of the remembered layer
// ("map-page"), its layer menu open ("map-page-menu") and each other layer chosen
// ("map-page-temperature", "-precipitation", "-pressure", "-wind"), the remembered layer chosen
// again; then the picker with its place menu open ("picker-places"), two components chosen for
// the place saved last ("picker"), a place search ("picker-search"), the alert for a place saved
// already ("picker-alert"), and the weather tab after the Add once the picker has gone
// ("weather-after-add").
void tourMapsAndPicker(Tour& tour);
