// The tab bar style of a tab view.
#include "platform/view/TabBar.h"

#include <algorithm>

#include "platform/view/Button.h"
#include "platform/view/Color.h"
#include "platform/view/DrawContext.h"
#include "platform/view/Font.h"
#include "platform/view/ForEach.h"
#include "platform/view/Stack.h"
#include "platform/view/TabView.h"
#include "platform/view/TagElement.h"

namespace platform::view {

namespace {

// The built tabs (each under "tab:" and its tag) and the bar, last. Shows the tab `shown`;
// when that changes, the tab that was on show disappears and one built before appears again
// (one built just now has appeared by being built).
class TabBarLayoutElement final : public Element {
  public:
    TabBarLayoutElement(std::vector<ChildEntry> tabs, std::shared_ptr<const Element> bar, std::string shown)
        : tabs_(std::move(tabs)), bar_(std::move(bar)), shown_(std::move(shown)) {}

    void build(Node& node, bool mounting) const override {
        if (mounting) node.setStorage(std::make_unique<Storage>());
        auto* storage = node.storage<Storage>();
        const bool builtBefore = tabNode(node, shown_) != nullptr;
        std::vector<ChildEntry> entries = tabs_;
        entries.push_back({"bar", bar_});
        node.reconcileChildren(std::move(entries));
        const std::string previous = std::exchange(storage->shown, shown_);
        if (mounting || previous.empty() || previous == shown_) return;
        if (Node* old = tabNode(node, previous)) old->setSubtreeVisible(false);
        if (Node* now = tabNode(node, shown_); now && builtBefore) now->setSubtreeVisible(true);
    }
    Size sizeThatFits(Node&, const ProposedSize& p) const override {
        return {p.width.value_or(320), p.height.value_or(480)};
    }
    void place(Node& node, const Rect& frame) const override {
        node.setFrame(frame);
        const double bar = tabs::kTabBarHeight;
        for (const auto& child : node.children()) {
            if (child == node.children().back())
                child->place({{frame.minX(), frame.maxY() - bar}, {frame.width(), bar}});
            else
                child->place({frame.origin, {frame.width(), std::max(0.0, frame.height() - bar)}});
        }
    }
    bool showsChild(const Node& node, const Node& child) const override {
        return &child == node.children().back().get() || child.key() == "tab:" + shown_;
    }
    void draw(const Node& node, DrawContext& context) const override {
        for (const auto& child : node.children())
            if (showsChild(node, *child)) drawNode(*child, context);
    }
    const Node* hitTest(const Node& node, Point point) const override {
        if (!node.frame().contains(point)) return nullptr;
        const auto& children = node.children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (showsChild(node, **it))
                if (const Node* hit = hitTestNode(**it, point)) return hit;
        return nullptr;
    }
    std::string typeName() const override { return "TabBarLayout"; }

  private:
    struct Storage final : NodeStorage {
        std::string shown;
    };
    static Node* tabNode(Node& node, const std::string& tag) {
        for (const auto& child : node.children())
            if (child->key() == "tab:" + tag) return child.get();
        return nullptr;
    }

    std::vector<ChildEntry> tabs_;
    std::shared_ptr<const Element> bar_;
    std::string shown_;
};

struct TabBar {
    TabSelection selection;
    std::vector<std::shared_ptr<const Element>> tabs;

    struct State : ViewState {
        view::State<std::string> ownSelection{this, ""};
        std::vector<std::string> built;  // the tags of the tabs built so far
    };

    View body(State& state, Context& context) const {
        const std::string shown = selection.selected(*state.ownSelection);
        if (std::find(state.built.begin(), state.built.end(), shown) == state.built.end())
            state.built.push_back(shown);
        std::vector<ChildEntry> built;
        const auto& tags = selection.tags();
        for (std::size_t i = 0; i < tabs.size(); ++i)
            if (std::find(state.built.begin(), state.built.end(), tags[i]) != state.built.end())
                built.push_back({"tab:" + tags[i], tabs[i]});
        const View items = bar(context.weak(state), shown, context.environment().accentColor);
        return View(std::make_shared<TabBarLayoutElement>(std::move(built), items.element(), shown));
    }

    // The selected tab's item is drawn in the accent colour.
    View bar(const WeakState<State>& weak, const std::string& shown, const Color& accent) const {
        std::vector<View> items;
        const auto& tags = selection.tags();
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            auto item = tabItemOf(*tabs[i]);
            View label = item ? View(item) : EmptyView();
            auto choose = [weak, selection = selection, index = int(i)] {
                const std::string tag = selection.select(index);
                if (auto* s = weak.get()) s->ownSelection = tag;
            };
            View button =
                Button(
                    choose,
                    label.font(Font::caption2()).foregroundColor(tags[i] == shown ? accent : Color::gray()))
                    .frame({.maxWidth = infinity, .maxHeight = infinity});
            if (tags[i].size() > 1 && tags[i][0] == 'n')
                button = button.accessibilityIdentifier("tab:" + tags[i]);
            items.push_back(button);
        }
        return HStack(alignment::center, 0, items)
            .background(Color::adaptive(Color(0xF9F9F9), Color(0x161618)));
    }
};

}  // namespace

View tabBarView(TabSelection selection, std::vector<std::shared_ptr<const Element>> tabs) {
    return View(TabBar{std::move(selection), std::move(tabs)});
}

}  // namespace platform::view
