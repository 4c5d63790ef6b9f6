#pragma once

#include "settings/widgets/WidgetPreviewPage.h"

// The forecast widget on the home screen, small.
struct HomeScreenWidgetForecastView {
    platform::view::View body() const {
        return WidgetPreviewPage{{{"widget_home_screen_small", "widget_home_screen_small_footer",
                                   "widgets_home_screen_forecast_small", 150, 150}}};
    }
};
