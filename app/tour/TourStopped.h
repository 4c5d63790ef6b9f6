#pragma once

#include <stdexcept>
#include <string>

// The first-screens tour could not reach a screen: the screen's name and what it waited for in
// vain. Thrown by the tour's waits and caught where the tour starts; it leaves the tour, nothing
// else.
class TourStopped : public std::runtime_error {
  public:
    TourStopped(const std::string& screen, const std::string& what)
        : std::runtime_error("the tour could not reach the screen \"" + screen + "\": " + what),
          screen_(screen) {}
    const std::string& screen() const { return screen_; }

  private:
    std::string screen_;
};
