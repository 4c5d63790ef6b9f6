#pragma once

#include <functional>

namespace platform::widgetkit {

// The plug-in's line to its host's timelines: `reloadAllTimelines` asks the host for new
// timelines of every widget of the plug-in. Callable from any thread; the host coalesces.
class WidgetCenter {
  public:
    static WidgetCenter& shared();

    void reloadAllTimelines();
    // Where the requests go (the plug-in's boundary sets it; tests count them).
    void setHandler(std::function<void()> handler);

  private:
    std::function<void()> handler_;
};

}  // namespace platform::widgetkit
