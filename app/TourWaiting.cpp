#include "app/TourWaiting.h"

#include <glib.h>

#include <chrono>
#include <thread>

void waitFor(platform::view::testing::Scene& scene, const std::function<bool()>& done, double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        scene.advance(0.05);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
