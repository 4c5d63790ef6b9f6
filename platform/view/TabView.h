#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/view/Component.h"
#include "platform/view/View.h"

namespace platform::view {

enum class IndexDisplayMode { automatic, always, never };
enum class BackgroundDisplayMode { automatic, always, never };

// How a tab view shows its tabs: a bar of tab items at the bottom, or pages swiped sideways
// with an index of dots.
struct TabViewStyle {
    enum class Kind { automatic, page };
    Kind kind = Kind::automatic;
    IndexDisplayMode indexDisplayMode = IndexDisplayMode::automatic;
    static TabViewStyle page(IndexDisplayMode mode = IndexDisplayMode::automatic) {
        return {Kind::page, mode};
    }
};
inline TabViewStyle PageTabViewStyle(IndexDisplayMode mode = IndexDisplayMode::automatic) {
    return TabViewStyle::page(mode);
}
// The look of a page index: whether the dots sit on a backdrop.
struct IndexViewStyle {
    BackgroundDisplayMode backgroundDisplayMode = BackgroundDisplayMode::automatic;
};
inline IndexViewStyle PageIndexViewStyle(BackgroundDisplayMode mode = BackgroundDisplayMode::automatic) {
    return {mode};
}

// Tabs, each a view with `.tag(n)` and `.tabItem(Label(...))`. The selection is the tag of the
// tab on show; tapping a tab item (or swiping a page) sets it. Every tab keeps its state, its
// navigation stack included, while another is selected; a tab's appear actions run when it is
// first shown and again each time it is selected. In the page style a page appears when it
// comes on screen and disappears when it leaves it.
//
//     TabView(state.selectedTab.binding(), {
//         NavigationView(WeatherView{}).tabItem(Label("main_tab_1", "sun.max.fill")).tag(0), ...})
View TabView(Binding<int> selection, std::vector<View> tabs);
View TabView(std::vector<View> tabs);

namespace tabs {
inline constexpr double kTabBarHeight = 49;
// The identifier of the tab item of a tag, for tests: "tab:" and the tag's identity.
std::string itemIdentifier(int tag);
}  // namespace tabs

}  // namespace platform::view
