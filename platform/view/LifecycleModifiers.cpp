// Appear and disappear actions, tasks, explicit identity and accessibility identifiers.
#include <memory>

#include "platform/core/MainQueue.h"
#include "platform/view/Node.h"
#include "platform/view/View.h"
#include "platform/view/ViewGraph.h"

namespace platform::view {

namespace {

class AppearElement final : public ModifierElement {
  public:
    AppearElement(std::shared_ptr<const Element> content, std::function<void()> appear,
                  std::function<void()> disappear)
        : ModifierElement(std::move(content)), appear_(std::move(appear)), disappear_(std::move(disappear)) {}
    void didMount(Node& node) const override {
        if (appear_) node.graph().enqueueAppear(appear_);
    }
    void willUnmount(Node& node) const override {
        if (disappear_) node.graph().enqueueDisappear(disappear_);
    }
    void visibilityChanged(Node& node, bool visible) const override {
        if (visible && appear_) node.graph().enqueueAppear(appear_);
        if (!visible && disappear_) node.graph().enqueueDisappear(disappear_);
    }
    std::string typeName() const override { return appear_ ? "OnAppear" : "OnDisappear"; }
    bool laysOutLike(const Element&) const override { return true; }  // as its content

  private:
    std::function<void()> appear_, disappear_;
};

class TaskElement final : public ModifierElement {
  public:
    TaskElement(std::shared_ptr<const Element> content, std::function<void()> action)
        : ModifierElement(std::move(content)), action_(std::move(action)) {}
    void didMount(Node& node) const override {
        auto storage = std::make_unique<Storage>();
        std::weak_ptr<bool> alive = storage->alive;
        node.setStorage(std::move(storage));
        node.graph().enqueueAppear([alive, action = action_] {
            core::mainAsync([alive, action] {
                if (alive.lock()) action();
            });
        });
    }
    std::string typeName() const override { return "Task"; }
    bool laysOutLike(const Element&) const override { return true; }  // as its content

  private:
    struct Storage final : NodeStorage {
        std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    };
    std::function<void()> action_;
};

// A view with an explicit identity: a new identity replaces the view and its state.
class IdentityElement final : public ModifierElement {
  public:
    IdentityElement(std::shared_ptr<const Element> content, std::string identity)
        : ModifierElement(std::move(content)), identity_(std::move(identity)) {}
    void appendEntries(std::vector<ChildEntry>& out, const std::string& key,
                       const std::shared_ptr<const Element>& self) const override {
        out.push_back({key + "#id:" + identity_, self});
    }
    std::string typeName() const override { return "Id"; }

  private:
    std::string identity_;
};

class AccessibilityElement final : public ModifierElement {
  public:
    AccessibilityElement(std::shared_ptr<const Element> content, std::string identifier)
        : ModifierElement(std::move(content)), identifier_(std::move(identifier)) {}
    std::optional<std::string> accessibilityIdentifier() const override { return identifier_; }
    std::string typeName() const override { return "AccessibilityIdentifier"; }
    bool laysOutLike(const Element&) const override { return true; }  // as its content

  private:
    std::string identifier_;
};

}  // namespace

View View::onAppear(std::function<void()> action) const {
    return View(std::make_shared<AppearElement>(element_, std::move(action), nullptr));
}
View View::onDisappear(std::function<void()> action) const {
    return View(std::make_shared<AppearElement>(element_, nullptr, std::move(action)));
}
View View::task(std::function<void()> action) const {
    return View(std::make_shared<TaskElement>(element_, std::move(action)));
}
View View::identified(std::string identity) const {
    return View(std::make_shared<IdentityElement>(element_, std::move(identity)));
}
View View::accessibilityIdentifier(std::string identifier) const {
    return View(std::make_shared<AccessibilityElement>(element_, std::move(identifier)));
}

}  // namespace platform::view
