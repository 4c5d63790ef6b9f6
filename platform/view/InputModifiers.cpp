// The input modifiers of View: gestures, content shapes and hit-testing switches.
#include "platform/view/DrawContext.h"
#include "platform/view/GestureElement.h"
#include "platform/view/Node.h"
#include "platform/view/Shape.h"
#include "platform/view/View.h"

namespace platform::view {

namespace {

// The whole shape (in the view's frame) takes touches, not only what the content draws.
class ContentShapeElement final : public ModifierElement {
  public:
    ContentShapeElement(std::shared_ptr<const Element> content, Shape shape)
        : ModifierElement(std::move(content)), shape_(std::move(shape)) {}
    const Node* hitTest(const Node& node, Point point) const override {
        if (!shape_.path(node.frame()).contains(point)) return nullptr;
        if (const Node* inner = Element::hitTest(node, point)) return inner;
        return &node;
    }
    std::string typeName() const override { return "ContentShape"; }

  private:
    Shape shape_;
};

class HitTestingElement final : public ModifierElement {
  public:
    using ModifierElement::ModifierElement;
    const Node* hitTest(const Node&, Point) const override { return nullptr; }
    std::string typeName() const override { return "AllowsHitTesting"; }
};

}  // namespace

bool GestureElement::takeScroll(const Node& node, const ScrollInput& input) const {
    if (!scrollWheel_) return false;
    Size steps = input.delta;
    if (input.unit == ScrollUnit::points)
        steps = {steps.width / ScrollWheelGesture::kPointsPerStep,
                 steps.height / ScrollWheelGesture::kPointsPerStep};
    if (scrollWheel_->changed)
        scrollWheel_->changed(
            {steps, {input.location.x - node.frame().origin.x, input.location.y - node.frame().origin.y}});
    return true;
}

View View::contentShape(const Shape& shape) const {
    return View(std::make_shared<ContentShapeElement>(element_, shape));
}
View View::allowsHitTesting(bool enabled) const {
    return enabled ? *this : View(std::make_shared<HitTestingElement>(element_));
}
View View::onTapGesture(int count, std::function<void()> action) const {
    return gesture(TapGesture{count, std::move(action)});
}
View View::onLongPressGesture(double minimumDuration, std::function<void()> action) const {
    LongPressGesture g;
    g.minimumDuration = minimumDuration;
    return gesture(g.onEnded(std::move(action)));
}
View View::gesture(const DragGesture& g) const {
    return View(std::make_shared<GestureElement>(element_, g));
}
View View::gesture(const LongPressGesture& g) const {
    return View(std::make_shared<GestureElement>(element_, g));
}
View View::gesture(const TapGesture& g) const {
    return View(std::make_shared<GestureElement>(element_, g));
}
View View::gesture(const MagnificationGesture& g) const {
    return View(std::make_shared<GestureElement>(element_, g));
}
View View::gesture(const ScrollWheelGesture& g) const {
    return View(std::make_shared<GestureElement>(element_, g));
}

}  // namespace platform::view
