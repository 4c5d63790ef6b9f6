#pragma once

#include <glib.h>

#include <functional>

namespace testing_support {

// Runs the GLib main loop (the main queue of a test with a real window) until `done` holds;
// false when `seconds` went by first. The limit only keeps a broken test from hanging: a test
// waits for what it needs, never for a time.
inline bool spinUntil(const std::function<bool()>& done, int seconds = 30) {
    bool timedOut = false;
    const guint limit = g_timeout_add_seconds(
        guint(seconds),
        [](gpointer flag) {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        },
        &timedOut);
    while (!done() && !timedOut) g_main_context_iteration(nullptr, TRUE);
    if (!timedOut) g_source_remove(limit);
    return !timedOut;
}

}  // namespace testing_support
