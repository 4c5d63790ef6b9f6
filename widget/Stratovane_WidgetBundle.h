#pragma once

#include <string>
#include <vector>

#include "platform/widgetkit/Widget.h"

// The current-conditions widget: small, medium and the lock screen's circle.
struct CurrentWidget {
    std::string kind = "CurrentWidget";
    platform::widgetkit::WidgetDescription body() const;
};

// The forecast widget: small and the lock screen's circle.
struct ForecastWidget {
    std::string kind = "ForecastWidget";
    platform::widgetkit::WidgetDescription body() const;
};

// The extension's widgets, the current-conditions widget first. Each description is built
// with a provider of its own and, with it, a new location manager.
struct Stratovane_WidgetBundle {
    std::vector<platform::widgetkit::WidgetDescription> body() const;
};
