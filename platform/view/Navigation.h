#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/view/Component.h"
#include "platform/view/View.h"

namespace platform::view {

// A navigation stack: `content` is the root page; links inside push their destinations above
// it. Each page shows a bar with its title, a back button (from the second page on) and its
// toolbar items; only the top page is drawn and takes touches. A page covered by a push gets
// its disappear actions, and its appear actions again when a pop reveals it.
//
//     NavigationView(List({NavigationLink(UnitsPage{}, Text("settings_units"))}).navigationTitle("settings"))
View NavigationView(View content);
inline View NavigationStack(View content) {
    return NavigationView(std::move(content));
}

// A button that pushes `destination` onto the enclosing navigation stack. The destination is
// described when the link is (its view value is made with the link's), but it is built, and
// its appear actions run, only when pushed. With `isActive`, the link follows the flag: true
// pushes, false pops the destination and every page above it; a pop by the back button or
// `dismiss` clears the flag.
View NavigationLink(View destination, View label);
View NavigationLink(Binding<bool> isActive, View destination, View label);
View NavigationLink(const char* titleKey, View destination);

enum class NavigationBarTitleDisplayMode { automatic, large, inline_ };
enum class ToolbarItemPlacement {
    automatic,
    navigationBarLeading,
    navigationBarTrailing,
    principal,
    bottomBar
};

// An item of a page's bar: `.toolbar({ToolbarItem(ToolbarItemPlacement::navigationBarTrailing,
// EditButton())})`.
struct ToolbarItem {
    ToolbarItemPlacement placement = ToolbarItemPlacement::automatic;
    View content;
    ToolbarItem(ToolbarItemPlacement placement, View content)
        : placement(placement), content(std::move(content)) {}
    explicit ToolbarItem(View content) : content(std::move(content)) {}
};

// What dismisses the view that is presented or pushed around the caller: a pushed page pops,
// a sheet or cover closes. Does nothing where nothing is presented.
class DismissAction {
  public:
    DismissAction() = default;
    explicit DismissAction(std::function<void()> action) : action_(std::move(action)) {}
    void operator()() const {
        if (action_) action_();
    }
    explicit operator bool() const { return bool(action_); }

  private:
    std::function<void()> action_;
};
DismissAction dismissAction(const Context& context);
DismissAction dismissAction(const EnvironmentValues& environment);

namespace navigation {
// Bar metrics, in points.
inline constexpr double kBarHeight = 44;
inline constexpr double kLargeTitleHeight = 52;
// The identifier of the back button, for tests.
inline constexpr const char* kBackButtonIdentifier = "navigation.back";
}  // namespace navigation

}  // namespace platform::view
