#include "platform/view/Button.h"

#include <cairo.h>

#include "platform/view/DrawContext.h"
#include "platform/view/GestureElement.h"
#include "platform/view/Node.h"
#include "platform/view/Text.h"
#include "platform/view/ViewGraph.h"

namespace platform::view {

namespace {

class ButtonElement final : public GestureElement {
  public:
    ButtonElement(std::shared_ptr<const Element> label, std::function<void()> action)
        : GestureElement(std::move(label), TapGesture{1, std::move(action)}) {}
    std::shared_ptr<const EnvironmentValues> environment(
        const std::shared_ptr<const EnvironmentValues>& inherited) const override {
        // A label without a colour of its own shows in the accent colour.
        if (!std::holds_alternative<HierarchicalStyle>(inherited->foregroundStyle.value())) return inherited;
        auto copy = std::make_shared<EnvironmentValues>(*inherited);
        copy->foregroundStyle = inherited->accentColor;
        return copy;
    }
    void draw(const Node& node, DrawContext& context) const override {
        const bool pressed = node.graph().pressedNode() == &node;
        if (node.environment().isEnabled && !pressed) return GestureElement::draw(node, context);
        // Dimmed while disabled, lighter while pressed.
        cairo_push_group(context.cr);
        GestureElement::draw(node, context);
        cairo_pop_group_to_source(context.cr);
        cairo_paint_with_alpha(context.cr, pressed ? 0.5 : 0.35);
    }
    bool highlightsWhenPressed() const override { return true; }
    // Its look comes from the environment (enabled) and the pressed state, not its action.
    bool drawsLike(const Element& previous, const Node&) const override {
        return dynamic_cast<const ButtonElement*>(&previous);
    }
    const Node* hitTest(const Node& node, Point point) const override {
        if (!node.frame().contains(point)) return nullptr;
        if (const Node* inner = GestureElement::hitTest(node, point)) return inner;
        return &node;
    }
    std::string typeName() const override { return "Button"; }
    bool laysOutLike(const Element&) const override { return true; }  // as its content
    std::optional<double> roomAboveCapitals(const Node&) const override { return std::nullopt; }
};

}  // namespace

View Button(std::function<void()> action, View label) {
    return View(std::make_shared<ButtonElement>(label.element(), std::move(action)));
}

View Button(const char* titleKey, std::function<void()> action) {
    return Button(std::move(action), Text(titleKey));
}

}  // namespace platform::view
