#pragma once

#include "app/StratovaneApp.h"
#include "platform/view/Views.h"

// The window's root view: `ContentView` inside the popup container, with the
// app-wide models in its environment. Build it once per window.
platform::view::View windowContent(StratovaneApp& app);
