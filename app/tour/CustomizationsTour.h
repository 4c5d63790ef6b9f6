#pragma once

#include "app/tour/Tour.h"

// From the weather tab's bar: the customisation hub ("customizations"), the saved-places editor
// at rest and in edit mode ("customizations-places", "customizations-places-edit"), the
// components editor of the device position ("customizations-components", "-edit"), and the
// text-size page with the app's own size on and its slider at a new user's step, the middle one
// ("customizations-text-size"), the platform's size chosen again afterwards; then back to the
// weather tab.
void tourCustomizations(Tour& tour);
