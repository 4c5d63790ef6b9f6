// Navigation stacks: pages pushed by links, their bars, back buttons and the dismiss action.
#include "platform/view/Navigation.h"

#include <algorithm>
#include <cmath>

#include "platform/view/Button.h"
#include "platform/view/DrawContext.h"
#include "platform/view/ForEach.h"
#include "platform/view/Image.h"
#include "platform/view/List.h"
#include "platform/view/LocalizedText.h"
#include "platform/view/ScrollView.h"
#include "platform/view/Shape.h"
#include "platform/view/Stack.h"
#include "platform/view/Text.h"
#include "platform/view/TextMeasure.h"
#include "platform/view/ViewGraph.h"

namespace platform::view {

namespace {

struct TitleText {
    std::string text;
    bool localized = true;
    friend bool operator==(const TitleText&, const TitleText&) = default;
};

class NavigationController;

// What the content of one page says about its bar; read by the bar when the page builds.
struct PageContext {
    std::size_t index = 0;
    Node* pageNode = nullptr;
    Node* barNode = nullptr;
    bool building = false;
    std::optional<TitleText> title;
    NavigationBarTitleDisplayMode mode = NavigationBarTitleDisplayMode::automatic;
    bool barHidden = false;
    bool backHidden = false;
    std::vector<ToolbarItem> items;
    std::vector<const Node*> itemOwners;  // the setting node that asked for each item
    std::shared_ptr<EditMode> editMode = std::make_shared<EditMode>();
    std::shared_ptr<scrolling::KeptOffsets> scrollOffsets = std::make_shared<scrolling::KeptOffsets>();

    // A change made outside the page's own build (a descendant re-rendered alone) rebuilds it.
    void changed() {
        if (!building && pageNode) pageNode->markDirty(Transaction::current());
    }
    // Only the items changed: the bar shows them anew, the page's content stays as it is.
    void itemsChanged() {
        if (building) return;
        if (barNode)
            barNode->markDirty(Transaction::current());
        else
            changed();
    }
};

// The pages of one stack above its root, and the links that pushed them.
class NavigationController {
  public:
    struct Page {
        const void* link;
        std::shared_ptr<const Element> destination;
        std::function<void()> onPop;
        std::shared_ptr<PageContext> context;
        std::string key;
    };

    Node* stackNode = nullptr;
    std::shared_ptr<PageContext> rootContext = std::make_shared<PageContext>();
    std::vector<Page> pages;

    std::optional<std::size_t> indexOf(const void* link) const {
        for (std::size_t i = 0; i < pages.size(); ++i)
            if (pages[i].link == link) return i;
        return std::nullopt;
    }
    void push(const void* link, std::shared_ptr<const Element> destination, std::function<void()> onPop) {
        auto context = std::make_shared<PageContext>();
        context->index = pages.size() + 1;
        pages.push_back(
            {link, std::move(destination), std::move(onPop), context, std::to_string(nextKey_++)});
        if (stackNode) stackNode->markDirty(Transaction::current());
    }
    // Keeps the first `count` pushed pages. `notify` tells the links of the pages taken off
    // (their flags are cleared); a pop caused by a cleared flag does not.
    void popTo(std::size_t count, bool notify) {
        if (count >= pages.size()) return;
        std::vector<Page> removed(pages.begin() + std::ptrdiff_t(count), pages.end());
        pages.resize(count);
        if (stackNode) stackNode->markDirty(Transaction::current());
        if (notify)
            for (auto it = removed.rbegin(); it != removed.rend(); ++it)
                if (it->onPop) it->onPop();
    }
    void updateDestination(std::size_t index, std::shared_ptr<const Element> destination) {
        auto& page = pages[index];
        if (page.destination == destination) return;
        page.destination = std::move(destination);
        if (page.context->pageNode && !page.context->building)
            page.context->pageNode->markDirty(Transaction::current());
    }
    std::shared_ptr<const Element> destination(std::size_t index) const {
        return index == 0 || index > pages.size() ? nullptr : pages[index - 1].destination;
    }
    std::shared_ptr<PageContext> context(std::size_t index) const {
        return index == 0 ? rootContext : pages[index - 1].context;
    }

  private:
    int nextKey_ = 0;
};

// The bar's row: its leading and trailing items at its two ends, and the title centred in the
// bar where that clears them both, else in the room between them, cut short where even that is
// too narrow. A title never runs into the items beside it.
class BarRowElement final : public ContainerElement {
  public:
    BarRowElement(std::shared_ptr<const Element> leading, std::shared_ptr<const Element> title,
                  std::shared_ptr<const Element> trailing)
        : ContainerElement({std::move(leading), std::move(title), std::move(trailing)}) {}

    Size sizeThatFits(Node& node, const ProposedSize& p) const override {
        const auto& c = node.children();
        const double ends = c[0]->sizeThatFits({std::nullopt, kHeight}).width +
                            c[2]->sizeThatFits({std::nullopt, kHeight}).width + 2 * kInset;
        return {p.width && std::isfinite(*p.width) ? *p.width : ends, kHeight};
    }
    void place(Node& node, const Rect& frame) const override {
        node.setFrame(frame);
        const auto& c = node.children();
        const double minX = frame.minX() + kInset, maxX = frame.maxX() - kInset;
        const Size leading = c[0]->sizeThatFits({std::nullopt, frame.height()});
        const Size trailing = c[2]->sizeThatFits({std::nullopt, frame.height()});
        auto middleY = [&](Size s) { return frame.minY() + (frame.height() - s.height) / 2; };
        c[0]->place({{minX, middleY(leading)}, leading});
        c[2]->place({{maxX - trailing.width, middleY(trailing)}, trailing});
        const double left = minX + (leading.width > 0 ? leading.width + kGap : 0);
        const double right = maxX - (trailing.width > 0 ? trailing.width + kGap : 0);
        const double room = std::max(0.0, right - left);
        const Size ideal = c[1]->sizeThatFits({std::nullopt, frame.height()});
        const Size title = ideal.width <= room ? ideal : c[1]->sizeThatFits({room, frame.height()});
        const double centred = frame.minX() + (frame.width() - title.width) / 2;
        const double x = std::clamp(centred, left, std::max(left, right - title.width));
        c[1]->place({{x, middleY(title)}, title});
    }
    std::string typeName() const override { return "NavigationBarRow"; }

  private:
    static constexpr double kHeight = navigation::kBarHeight, kInset = 16, kGap = 12;
};

View titleView(const TitleText& title) {
    return title.localized ? Text(title.text.c_str()) : Text(title.text);
}

bool isLarge(const PageContext& page) {
    if (page.mode == NavigationBarTitleDisplayMode::automatic) return page.index == 0 && page.title;
    return page.mode == NavigationBarTitleDisplayMode::large;
}

double barHeight(const PageContext& page) {
    if (page.barHidden) return 0;
    return navigation::kBarHeight + (isLarge(page) ? navigation::kLargeTitleHeight : 0);
}

// The bar of a page, built after the page's content so it sees what the content asked for.
class BarElement final : public Element {
  public:
    BarElement(std::shared_ptr<NavigationController> controller, std::shared_ptr<PageContext> page)
        : controller_(std::move(controller)), page_(std::move(page)) {}

    void build(Node& node, bool) const override {
        page_->barNode = &node;
        node.reconcileChildren({barView(node).element()});
    }
    void willUnmount(Node& node) const override {
        if (page_->barNode == &node) page_->barNode = nullptr;
    }
    bool drawsOnlyChildren() const override { return true; }
    std::string typeName() const override { return "NavigationBar"; }

  private:
    // The back button's label, as the platform shortens it: the previous page's title, "Back"
    // when that would run into this page's centred title, the chevron alone when "Back" would too.
    enum class BackLabel { title, back, none };
    static double textWidth(const std::string& text, const EnvironmentValues& env, const Font& font) {
        EnvironmentValues e = env;
        e.font = font;
        TextMeasure measure;
        return measure.fit(text, e, ProposedSize{}).width;
    }
    BackLabel backLabel(const Node& node, const std::optional<TitleText>& previous) const {
        const auto& page = *page_;
        if (!page.title || isLarge(page)) return BackLabel::title;
        const auto text = [](const TitleText& t) { return t.localized ? localizedText(t.text) : t.text; };
        const double width = node.graph().size().width;
        const double title = textWidth(text(*page.title), node.environment(), Font::headline());
        const double room = width / 2 - std::min(title, width - 32) / 2 - 16 - 8;  // left of the title
        const double chevron = 12 + 4;
        if (previous && chevron + textWidth(text(*previous), node.environment(), Font::body()) <= room)
            return BackLabel::title;
        if (chevron + textWidth(platformText("Back"), node.environment(), Font::body()) <= room)
            return BackLabel::back;
        return BackLabel::none;
    }

    View barView(const Node& node) const {
        const auto& page = *page_;
        if (page.barHidden) return EmptyView();
        std::vector<View> leading, trailing;
        if (page.index > 0 && !page.backHidden) {
            std::weak_ptr<NavigationController> weak = controller_;
            const std::size_t index = page.index;
            auto previous = controller_->context(index - 1)->title;
            if (previous && isLarge(*controller_->context(index - 1))) previous.reset();
            std::vector<View> label{Image::systemName("chevron.left")};
            switch (backLabel(node, previous)) {
                case BackLabel::title:
                    label.push_back(previous ? titleView(*previous) : Text(platformText("Back")));
                    break;
                case BackLabel::back:
                    label.push_back(Text(platformText("Back")));
                    break;
                case BackLabel::none:
                    break;
            }
            View back = Button(
                            [weak, index] {
                                if (auto c = weak.lock()) c->popTo(index - 1, true);
                            },
                            HStack(alignment::center, 4, std::move(label)))
                            .accessibilityIdentifier(navigation::kBackButtonIdentifier);
            leading.push_back(back);
        }
        std::optional<View> principal;
        for (const auto& item : page.items) {
            switch (item.placement) {
                case ToolbarItemPlacement::navigationBarLeading:
                    leading.push_back(item.content);
                    break;
                case ToolbarItemPlacement::principal:
                    principal = item.content;
                    break;
                default:
                    trailing.push_back(item.content);
                    break;
            }
        }
        View center = principal ? *principal
                      : page.title && !isLarge(page)
                          ? titleView(*page.title).font(Font::headline()).lineLimit(1).allowsHitTesting(false)
                          : EmptyView();
        View bar = View(std::make_shared<BarRowElement>(HStack(alignment::center, 12, leading).element(),
                                                        HStack(alignment::center, 0, {center}).element(),
                                                        HStack(alignment::center, 12, trailing).element()))
                       .frame({.maxWidth = infinity});
        if (!isLarge(page)) return bar;
        return VStack(alignment::leading, 0,
                      {bar, titleView(*page.title)
                                .font(Font::largeTitle())
                                .bold()
                                .lineLimit(1)
                                // A long title ("Réinitialiser le mot de passe") shrinks to show whole.
                                .minimumScaleFactor(0.6)
                                .padding(Edge::horizontal, 16)
                                .frame({.maxWidth = infinity, .alignment = alignment::leading})
                                .frame(std::nullopt, navigation::kLargeTitleHeight)});
    }

    std::shared_ptr<NavigationController> controller_;
    std::shared_ptr<PageContext> page_;
};

// One page of a stack: its content under the bar. Its environment carries the stack, the
// page's context and, above the root, the dismiss action that pops it.
class PageElement final : public Element {
  public:
    PageElement(std::shared_ptr<NavigationController> controller, std::size_t index,
                std::shared_ptr<const Element> rootContent)
        : controller_(std::move(controller)), index_(index), rootContent_(std::move(rootContent)) {}

    std::shared_ptr<const EnvironmentValues> environment(
        const std::shared_ptr<const EnvironmentValues>& inherited) const override {
        auto copy = std::make_shared<EnvironmentValues>(*inherited);
        copy->setObject<NavigationController>(controller_);
        copy->setObject<PageContext>(controller_->context(index_));
        copy->setObject<EditMode>(controller_->context(index_)->editMode);
        copy->setObject<scrolling::KeptOffsets>(controller_->context(index_)->scrollOffsets);
        if (index_ > 0) {
            std::weak_ptr<NavigationController> weak = controller_;
            const std::size_t index = index_;
            copy->setObject<DismissAction>(std::make_shared<DismissAction>([weak, index] {
                if (auto c = weak.lock()) c->popTo(index - 1, true);
            }));
        }
        return copy;
    }
    void build(Node& node, bool) const override {
        auto page = controller_->context(index_);
        page->pageNode = &node;
        page->building = true;
        page->title.reset();
        page->mode = NavigationBarTitleDisplayMode::automatic;
        page->barHidden = page->backHidden = false;
        page->items.clear();
        page->itemOwners.clear();
        auto content = index_ == 0 ? rootContent_ : controller_->destination(index_);
        if (!content) content = EmptyView().element();
        node.reconcileChildren(std::vector<ChildEntry>{
            {"content", content}, {"bar", std::make_shared<BarElement>(controller_, page)}});
        page->building = false;
    }
    Size sizeThatFits(Node& node, const ProposedSize& p) const override {
        const double bar = barHeight(*controller_->context(index_));
        Size content = node.children()[0]->sizeThatFits(
            {p.width, p.height ? std::optional<double>(std::max(0.0, *p.height - bar)) : std::nullopt});
        return {p.width.value_or(content.width), p.height.value_or(content.height + bar)};
    }
    void place(Node& node, const Rect& frame) const override {
        node.setFrame(frame);
        const double bar = barHeight(*controller_->context(index_));
        node.children()[1]->place({frame.origin, {frame.width(), bar}});
        node.children()[0]->place(
            {{frame.minX(), frame.minY() + bar}, {frame.width(), std::max(0.0, frame.height() - bar)}});
    }
    void willUnmount(Node& node) const override {
        auto page = controller_->context(index_ <= controller_->pages.size() ? index_ : 0);
        if (index_ <= controller_->pages.size() && page->pageNode == &node) page->pageNode = nullptr;
    }
    bool drawsOnlyChildren() const override { return true; }
    std::string typeName() const override { return "NavigationPage"; }

  private:
    std::shared_ptr<NavigationController> controller_;
    std::size_t index_;
    std::shared_ptr<const Element> rootContent_;
};

class NavigationStackElement final : public Element {
  public:
    explicit NavigationStackElement(std::shared_ptr<const Element> content) : content_(std::move(content)) {}

    void build(Node& node, bool mounting) const override {
        if (mounting) {
            auto storage = std::make_unique<Storage>();
            storage->controller->stackNode = &node;
            node.setStorage(std::move(storage));
        }
        auto* storage = node.storage<Storage>();
        auto& controller = storage->controller;
        std::vector<ChildEntry> entries{{"root", std::make_shared<PageElement>(controller, 0, content_)}};
        for (std::size_t i = 0; i < controller->pages.size(); ++i)
            entries.push_back({"page:" + controller->pages[i].key,
                               std::make_shared<PageElement>(controller, i + 1, nullptr)});
        node.reconcileChildren(std::move(entries));
        // The pages under a push are covered, a page revealed by a pop is shown again.
        const std::size_t top = node.children().size() - 1;
        if (!mounting && storage->shownTop != top) {
            if (top > storage->shownTop && storage->shownTop < node.children().size())
                node.children()[storage->shownTop]->setSubtreeVisible(false);
            if (top < storage->shownTop) node.children()[top]->setSubtreeVisible(true);
        }
        storage->shownTop = top;
    }
    void willUnmount(Node& node) const override { node.storage<Storage>()->controller->stackNode = nullptr; }
    Size sizeThatFits(Node& node, const ProposedSize& p) const override {
        Size top = node.children().back()->sizeThatFits(p);
        return {p.width.value_or(top.width), p.height.value_or(top.height)};
    }
    void place(Node& node, const Rect& frame) const override {
        node.setFrame(frame);
        for (const auto& child : node.children()) child->place(frame);
    }
    void draw(const Node& node, DrawContext& context) const override {
        drawNode(*node.children().back(), context);
    }
    const Node* hitTest(const Node& node, Point point) const override {
        return hitTestNode(*node.children().back(), point);
    }
    bool showsChild(const Node& node, const Node& child) const override {
        return &child == node.children().back().get();
    }
    // It shows its top page: which one that is changes with its children, not its description.
    bool drawsLike(const Element& previous, const Node&) const override {
        return dynamic_cast<const NavigationStackElement*>(&previous);
    }
    std::string typeName() const override { return "NavigationStack"; }
    bool drawsChildrenAsTheyAre() const override { return true; }  // its top page

  private:
    struct Storage final : NodeStorage {
        std::shared_ptr<NavigationController> controller = std::make_shared<NavigationController>();
        std::size_t shownTop = 0;
    };
    std::shared_ptr<const Element> content_;
};

struct LinkState {
    std::optional<Binding<bool>> binding;
    bool active = false;
    std::shared_ptr<const Element> destination;
    std::weak_ptr<NavigationController> controller;
};

std::function<void()> popHandler(std::weak_ptr<LinkState> weak) {
    return [weak] {
        auto state = weak.lock();
        if (!state) return;
        state->active = false;
        if (state->binding) state->binding->set(false);
    };
}

class LinkElement final : public Element {
  public:
    LinkElement(std::shared_ptr<const Element> destination, std::shared_ptr<const Element> label,
                std::optional<Binding<bool>> isActive)
        : destination_(std::move(destination)), label_(std::move(label)), isActive_(std::move(isActive)) {}

    void build(Node& node, bool mounting) const override {
        if (mounting) node.setStorage(std::make_unique<Storage>());
        auto state = node.storage<Storage>()->state;
        state->binding = isActive_;
        state->destination = destination_;
        auto controller = node.environment().object<NavigationController>();
        state->controller = controller;
        std::weak_ptr<LinkState> weak = state;
        node.reconcileChildren({Button(
                                    [weak] {
                                        auto s = weak.lock();
                                        if (!s) return;
                                        s->active = true;
                                        if (s->binding) s->binding->set(true);
                                        auto c = s->controller.lock();
                                        if (c && !c->indexOf(s.get()))
                                            c->push(s.get(), s->destination, popHandler(s));
                                    },
                                    View(label_))
                                    .element()});
        if (!controller) return;
        const bool wanted = isActive_ ? isActive_->get() : state->active;
        const auto index = controller->indexOf(state.get());
        if (wanted && !index)
            controller->push(state.get(), destination_, popHandler(state));
        else if (!wanted && index)
            controller->popTo(*index, false);
        else if (index)
            controller->updateDestination(*index, destination_);
    }
    // A link that leaves the tree takes its destination, and every page above it, off the
    // stack; its flag is cleared, so the link pushes nothing by itself when it comes back.
    void willUnmount(Node& node) const override {
        auto state = node.storage<Storage>()->state;
        auto controller = state->controller.lock();
        if (!controller) return;
        if (const auto index = controller->indexOf(state.get())) controller->popTo(*index, true);
    }
    bool drawsOnlyChildren() const override { return true; }
    std::string typeName() const override { return "NavigationLink"; }
    bool laysOutLike(const Element&) const override { return true; }  // as its content

  private:
    struct Storage final : NodeStorage {
        std::shared_ptr<LinkState> state = std::make_shared<LinkState>();
    };
    std::shared_ptr<const Element> destination_, label_;
    std::optional<Binding<bool>> isActive_;
};

// Writes what the content asks of its page's bar while it builds.
class BarSettingElement final : public ModifierElement {
  public:
    BarSettingElement(std::shared_ptr<const Element> content, std::function<void(PageContext&)> apply,
                      std::string name)
        : ModifierElement(std::move(content)), apply_(std::move(apply)), name_(std::move(name)) {}
    void build(Node& node, bool mounting) const override {
        ModifierElement::build(node, mounting);
        auto page = node.environment().object<PageContext>();
        if (!page) return;
        // Compare what is comparable; toolbar items (views) always count as changed.
        const auto title = page->title;
        const auto mode = page->mode;
        const bool hidden = page->barHidden, back = page->backHidden;
        // Built again alone, a toolbar puts its new items where its old ones were.
        std::size_t at = page->items.size(), removed = 0;
        if (!page->building) {
            const auto first = std::find(page->itemOwners.begin(), page->itemOwners.end(), &node);
            at = std::size_t(first - page->itemOwners.begin());
            const auto last =
                std::find_if(first, page->itemOwners.end(), [&](const Node* n) { return n != &node; });
            page->items.erase(page->items.begin() + std::ptrdiff_t(at),
                              page->items.begin() + std::ptrdiff_t(last - page->itemOwners.begin()));
            removed = std::size_t(last - first);
            page->itemOwners.erase(first, last);
        }
        const auto itemCount = page->items.size();
        apply_(*page);
        const std::size_t added = page->items.size() - itemCount;
        std::rotate(page->items.begin() + std::ptrdiff_t(at), page->items.begin() + std::ptrdiff_t(itemCount),
                    page->items.end());
        page->itemOwners.insert(page->itemOwners.begin() + std::ptrdiff_t(at), added, &node);
        if (page->title != title || page->mode != mode || page->barHidden != hidden ||
            page->backHidden != back)
            page->changed();
        else if (added > 0 || removed > 0)
            page->itemsChanged();
    }
    // Content that stops asking (a toolbar that is no longer there) rebuilds its page, which then
    // collects what the content asks now.
    void willUnmount(Node& node) const override {
        if (auto page = node.environment().object<PageContext>()) page->changed();
        ModifierElement::willUnmount(node);
    }
    std::string typeName() const override { return name_; }

  private:
    std::function<void(PageContext&)> apply_;
    std::string name_;
};

View barSetting(const std::shared_ptr<const Element>& content, std::function<void(PageContext&)> apply,
                std::string name) {
    return View(std::make_shared<BarSettingElement>(content, std::move(apply), std::move(name)));
}

}  // namespace

View NavigationView(View content) {
    return View(std::make_shared<NavigationStackElement>(content.element()));
}

View NavigationLink(View destination, View label) {
    return View(std::make_shared<LinkElement>(destination.element(), label.element(), std::nullopt));
}

View NavigationLink(Binding<bool> isActive, View destination, View label) {
    return View(std::make_shared<LinkElement>(destination.element(), label.element(), std::move(isActive)));
}

View NavigationLink(const char* titleKey, View destination) {
    return NavigationLink(std::move(destination), Text(titleKey));
}

DismissAction dismissAction(const EnvironmentValues& environment) {
    auto action = environment.object<DismissAction>();
    return action ? *action : DismissAction();
}

DismissAction dismissAction(const Context& context) {
    return dismissAction(context.environment());
}

View View::navigationTitle(const char* titleKey) const {
    TitleText title{titleKey, true};
    return barSetting(
        element_, [title](PageContext& p) { p.title = title; }, "NavigationTitle");
}
View View::navigationTitle(std::string verbatim) const {
    TitleText title{std::move(verbatim), false};
    return barSetting(
        element_, [title](PageContext& p) { p.title = title; }, "NavigationTitle");
}
View View::navigationBarTitleDisplayMode(NavigationBarTitleDisplayMode mode) const {
    return barSetting(
        element_, [mode](PageContext& p) { p.mode = mode; }, "NavigationBarTitleDisplayMode");
}
View View::navigationBarHidden(bool hidden) const {
    return barSetting(
        element_, [hidden](PageContext& p) { p.barHidden = hidden; }, "NavigationBarHidden");
}
View View::navigationBarBackButtonHidden(bool hidden) const {
    return barSetting(
        element_, [hidden](PageContext& p) { p.backHidden = hidden; }, "NavigationBarBackButtonHidden");
}
View View::toolbar(std::vector<ToolbarItem> items) const {
    return barSetting(
        element_, [items](PageContext& p) { p.items.insert(p.items.end(), items.begin(), items.end()); },
        "Toolbar");
}

}  // namespace platform::view
