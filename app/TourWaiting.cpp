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

void reveal(platform::view::testing::Scene& scene, const platform::view::Node* node) {
    for (const platform::view::Node* view = node->parent(); view; view = view->parent()) {
        if (view->element().typeName() != "ScrollView") continue;
        const auto frame = scene.frameOf(node);
        const auto visible = view->frame();
        auto offset = scene.scrollOffset(view);
        if (frame.maxY() > visible.maxY()) offset.y += frame.minY() - visible.minY() - 16;
        if (frame.minY() < visible.minY()) offset.y -= visible.minY() - frame.minY() + 16;
        if (frame.maxX() > visible.maxX()) offset.x += frame.minX() - visible.minX() - 16;
        if (frame.minX() < visible.minX()) offset.x -= visible.minX() - frame.minX() + 16;
        scene.setScrollOffset(view, offset);
    }
}
