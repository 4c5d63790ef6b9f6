#pragma once

#include "app/tour/Tour.h"

// The places tab: the device position with its weather ("places"), a search with its hits
// ("places-search"), the list after adding the first hit ("places-added"), and edit mode
// ("places-edit"), left again.
void tourPlaces(Tour& tour);
