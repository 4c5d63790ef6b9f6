#pragma once

#include <functional>

#include "platform/view/testing/Scene.h"

// Runs the main queue and the GLib context (where replies from the network land) until `done`
// holds or `seconds` have passed: how the first-screens tour waits for a screen's data.
void waitFor(platform::view::testing::Scene& scene, const std::function<bool()>& done, double seconds);

// Scrolls the scroll views around `node` until it is on screen (as far as they go).
void reveal(platform::view::testing::Scene& scene, const platform::view::Node* node);
