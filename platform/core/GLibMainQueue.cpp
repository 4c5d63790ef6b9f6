#include "platform/core/GLibMainQueue.h"

#include <glib.h>

#include <atomic>
#include <cmath>

namespace platform::core {

namespace {

gboolean runOnceThenDrop(gpointer data) {
    auto* work = static_cast<std::function<void()>*>(data);
    (*work)();
    return G_SOURCE_REMOVE;
}

void deleteWork(gpointer data) {
    delete static_cast<std::function<void()>*>(data);
}

GMainLoop* gLoop = nullptr;

class GLibTimer final : public Timer {
  public:
    GLibTimer(double interval, std::function<void()> tick) : tick_(std::move(tick)) {
        auto ms = static_cast<guint>(std::max(1.0, std::round(interval * 1000.0)));
        source_ = g_timeout_add_full(G_PRIORITY_DEFAULT, ms, &GLibTimer::fire, this, nullptr);
    }
    ~GLibTimer() override { invalidate(); }
    void invalidate() override {
        if (source_ != 0) g_source_remove(source_);
        source_ = 0;
    }
    bool isValid() const override { return source_ != 0; }

  private:
    static gboolean fire(gpointer data) {
        auto* self = static_cast<GLibTimer*>(data);
        self->tick_();
        return G_SOURCE_CONTINUE;
    }
    std::function<void()> tick_;
    guint source_ = 0;
};

}  // namespace

void GLibMainQueue::async(std::function<void()> work) {
    // Idle sources of equal priority run in the order they were added.
    g_idle_add_full(G_PRIORITY_DEFAULT, runOnceThenDrop, new std::function<void()>(std::move(work)),
                    deleteWork);
}

void GLibMainQueue::asyncAfter(double seconds, std::function<void()> work) {
    if (seconds <= 0) return async(std::move(work));
    auto ms = static_cast<guint>(std::round(seconds * 1000.0));
    g_timeout_add_full(G_PRIORITY_DEFAULT, ms, runOnceThenDrop, new std::function<void()>(std::move(work)),
                       deleteWork);
}

std::unique_ptr<Timer> GLibMainQueue::scheduleRepeating(double interval, std::function<void()> tick) {
    return std::make_unique<GLibTimer>(interval, std::move(tick));
}

double GLibMainQueue::now() const {
    return static_cast<double>(g_get_monotonic_time()) / 1e6;
}

void GLibMainQueue::run() {
    if (!gLoop) gLoop = g_main_loop_new(nullptr, FALSE);
    g_main_loop_run(gLoop);
}

void GLibMainQueue::quit() {
    if (gLoop) g_main_loop_quit(gLoop);
}

}  // namespace platform::core
