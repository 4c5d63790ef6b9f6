#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/observe/ObservableObject.h"
#include "platform/observe/Published.h"

// The app icons the bundle declares and the one in use at start-up. Element 0
// of `iconNames` is the primary icon (no name); the alternate icons follow in
// the order they were read. Computed once; nothing updates it afterwards.
class IconNames : public platform::observe::ObservableObject {
  public:
    IconNames();

    std::vector<std::optional<std::string>> iconNames{std::nullopt};
    platform::observe::Published<std::int64_t> currentIndex{this, 0};

    // The alternate icon names declared in the bundle's Info.json, in order.
    static std::vector<std::string> declaredAlternateIcons();

  private:
    void loadAlternateIconNames();
};
