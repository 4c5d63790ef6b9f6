#pragma once

#include "settings/widgets/WidgetPreviewPage.h"

// The current-conditions widget on the home screen, small and medium.
struct HomeScreenWidgetCurrentObservationsView {
    platform::view::View body() const {
        return WidgetPreviewPage{{{"widget_home_screen_small", "widget_home_screen_small_footer",
                                   "widgets_home_screen_current_observations_small", 150, 150},
                                  {"widget_home_screen_medium", "widget_home_screen_medium_footer",
                                   "widgets_home_screen_current_observations_medium", 321, 150}}};
    }
};
