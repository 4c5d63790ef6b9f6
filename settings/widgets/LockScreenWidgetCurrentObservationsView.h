#pragma once

#include "settings/widgets/WidgetPreviewPage.h"

// The current-conditions widget on the lock screen.
struct LockScreenWidgetCurrentObservationsView {
    platform::view::View body() const {
        return WidgetPreviewPage{{{"widget_lock_screen_small", nullptr,
                                   "widgets_lock_screen_current_observations_small", 150, 150}}};
    }
};
