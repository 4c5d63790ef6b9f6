// Tab views: a tab bar over lazily built tabs that keep their state, or sideways pages. The
// style comes from the environment (`.tabViewStyle(...)`); each has its own file.
#include "platform/view/TabView.h"

#include "platform/view/PagedTabView.h"
#include "platform/view/TabBar.h"
#include "platform/view/TabSelection.h"

namespace platform::view {

std::string tabs::itemIdentifier(int tag) {
    return "tab:" + identityOf(tag);
}

// Styles in the environment compare by value: an equal style given again leaves the views below
// as they are.
bool operator==(const TabViewStyle& a, const TabViewStyle& b) {
    return a.kind == b.kind && a.indexDisplayMode == b.indexDisplayMode;
}

namespace {

struct TabViewStyleKey {
    using Value = TabViewStyle;
    static Value defaultValue() { return {}; }
};

// The tab view: shows its tabs in the style its environment asks for.
class TabViewElement final : public Element {
  public:
    TabViewElement(std::optional<Binding<int>> selection, std::vector<std::shared_ptr<const Element>> tabs)
        : selection_(std::move(selection)), tabs_(std::move(tabs)) {}

    void build(Node& node, bool) const override {
        const TabViewStyle& style = node.environment().get<TabViewStyleKey>();
        TabSelection selection(selection_, tabs_);
        View styled = style.kind == TabViewStyle::Kind::page
                          ? pagedTabView(std::move(selection), tabs_, style.indexDisplayMode)
                          : tabBarView(std::move(selection), tabs_);
        node.reconcileChildren({styled.element()});
    }
    std::string typeName() const override { return "TabView"; }
    bool drawsOnlyChildren() const override { return true; }  // the tabs in their style

  private:
    std::optional<Binding<int>> selection_;
    std::vector<std::shared_ptr<const Element>> tabs_;
};

View makeTabView(std::optional<Binding<int>> selection, const std::vector<View>& tabs) {
    std::vector<std::shared_ptr<const Element>> elements;
    for (const auto& tab : tabs) elements.push_back(tab.element());
    return View(std::make_shared<TabViewElement>(std::move(selection), std::move(elements)));
}

}  // namespace

View TabView(Binding<int> selection, std::vector<View> tabs) {
    return makeTabView(std::move(selection), tabs);
}

View TabView(std::vector<View> tabs) {
    return makeTabView(std::nullopt, tabs);
}

View View::tabViewStyle(const TabViewStyle& style) const {
    return environment([style](EnvironmentValues& e) { e.set<TabViewStyleKey>(style); });
}

}  // namespace platform::view
