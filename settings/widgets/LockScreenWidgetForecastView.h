#pragma once

#include "settings/widgets/WidgetPreviewPage.h"

// The forecast widget on the lock screen.
struct LockScreenWidgetForecastView {
    platform::view::View body() const {
        return WidgetPreviewPage{
            {{"widget_lock_screen_small", nullptr, "widgets_lock_screen_forecast_small", 150, 150}}};
    }
};
