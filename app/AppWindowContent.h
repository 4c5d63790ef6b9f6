#pragma once

#include "app/StratovaneApp.h"
#include "platform/view/Views.h"

// The window's root view: `ContentView` with the app-wide models in its environment.
platform::view::View windowContent(StratovaneApp& app);
