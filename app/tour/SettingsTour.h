#pragma once

#include "app/tour/Tour.h"

// The settings tab ("settings") and each page it reaches, named "settings-<row>" and
// "settings-<row>-<inner row>": the units page ("units") with its temperature page
// ("units-temperature"), the data source page with the three services' sites, the widget gallery
// with its four previews and two help pages, the app-icon page, the support page as on a desktop
// without a mail program, then with a stand-in one and its bug-report and feature-request
// composers open, the updates and roadmap pages, and the about page with the terms and the
// privacy policy. Web pages are shot once they have loaded. Ends on the settings tab.
void tourSettings(Tour& tour);
