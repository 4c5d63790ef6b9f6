#pragma once

#include "app/tour/Tour.h"

// The first-screens tour's visit of the instruments and sensors on the weather tab on show: for
// each one its tile with the tab's weather ("<name>-tile"), its detail page with its data and the
// chart risen ("<name>-page") and its information page ("<name>-information"); for the five
// with an edition also the page's style section ("<name>-page-style") and the edition's sheet
// ("<name>-<edition>-sheet"). Comes back to the tab.
void tourInstruments(Tour& tour);
