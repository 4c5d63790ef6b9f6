#pragma once

namespace platform::host {

// Turns a window's focus into the app's life-cycle notifications, as a phone posts them when the
// app goes to the background and comes back: losing the focus posts "will resign active";
// getting it back posts "will enter foreground", then "did become active". The first focus only
// posts "did become active" (the app was never in the background). Repeats of the same state post
// nothing.
class AppActivity {
  public:
    void activeChanged(bool active);

  private:
    enum class Phase { launching, active, inactive };
    Phase phase_ = Phase::launching;
};

}  // namespace platform::host
