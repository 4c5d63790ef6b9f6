#pragma once

#include <functional>
#include <memory>

#include "platform/view/Element.h"
#include "platform/view/Gestures.h"

namespace platform::view {

// A view that reacts to the pointer: a tap, long press or drag attached with a modifier, or a
// Button. The pointer input finds them between the touched node and the root, innermost first.
class GestureElement : public ModifierElement {
  public:
    GestureElement(std::shared_ptr<const Element> content, TapGesture tap)
        : ModifierElement(std::move(content)), tap_(std::move(tap)) {}
    GestureElement(std::shared_ptr<const Element> content, DragGesture drag)
        : ModifierElement(std::move(content)), drag_(std::move(drag)) {}
    GestureElement(std::shared_ptr<const Element> content, LongPressGesture press)
        : ModifierElement(std::move(content)), longPress_(std::move(press)) {}
    GestureElement(std::shared_ptr<const Element> content, MagnificationGesture magnification)
        : ModifierElement(std::move(content)), magnification_(std::move(magnification)) {}
    GestureElement(std::shared_ptr<const Element> content, ScrollWheelGesture wheel)
        : ModifierElement(std::move(content)), scrollWheel_(std::move(wheel)) {}

    GestureElement(std::shared_ptr<const Element> content, DragGesture drag, GesturePriority priority,
                   GestureMask mask = GestureMask::all)
        : ModifierElement(std::move(content)), drag_(std::move(drag)), priority_(priority), mask_(mask) {}
    GestureMask mask() const { return mask_; }

    const TapGesture* tap() const { return tap_ ? &*tap_ : nullptr; }
    GesturePriority priority() const { return priority_; }
    const DragGesture* drag() const { return drag_ ? &*drag_ : nullptr; }
    const LongPressGesture* longPress() const { return longPress_ ? &*longPress_ : nullptr; }
    const MagnificationGesture* magnification() const { return magnification_ ? &*magnification_ : nullptr; }
    const ScrollWheelGesture* scrollWheel() const { return scrollWheel_ ? &*scrollWheel_ : nullptr; }
    // Scroll input over the view (see PointerInput::scroll): whether the view takes it. A scroll
    // wheel gesture takes every input; a scroll view takes what moves it along an axis it can
    // scroll (`ScrollView.cpp`).
    virtual bool takeScroll(const Node& node, const ScrollInput& input) const;
    // The touchpad's fingers left while the view was taking their movement at `velocity` (points
    // a second): it may carry on, slowing down, or settle.
    virtual void decelerate(const Node&, Size /*velocity*/) const {}
    // Whether the view's drag begins once the pointer has moved `translation` (past the drag's
    // minimum distance, along its axis); when not, an enclosing view's drag may. A scroll view
    // whose content fits it leaves the drag to a scroll view around it.
    virtual bool beginsDrag(const Node&, Size /*translation*/) const { return true; }
    // A finger (or the mouse button) went down over the view.
    virtual void pointerDown(const Node&) const {}
    // Buttons are drawn highlighted while pressed.
    virtual bool highlightsWhenPressed() const { return false; }
    // A plain gesture modifier draws its content; the views built on it (buttons, scroll and
    // tab views, sheets) draw something of their own.
    bool drawsOnlyChildren() const override { return typeid(*this) == typeid(GestureElement); }
    std::string typeName() const override {
        return tap_             ? "TapGesture"
               : drag_          ? "DragGesture"
               : longPress_     ? "LongPressGesture"
               : magnification_ ? "MagnificationGesture"
                                : "ScrollWheelGesture";
    }

  protected:
    std::optional<TapGesture> tap_;
    std::optional<DragGesture> drag_;
    std::optional<LongPressGesture> longPress_;
    std::optional<MagnificationGesture> magnification_;
    std::optional<ScrollWheelGesture> scrollWheel_;
    GesturePriority priority_ = GesturePriority::normal;
    GestureMask mask_ = GestureMask::all;
};

// `.coordinateSpace(name)`: a frame that drags inside may measure from.
class CoordinateSpaceElement final : public ModifierElement {
  public:
    CoordinateSpaceElement(std::shared_ptr<const Element> content, std::string name)
        : ModifierElement(std::move(content)), name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    std::string typeName() const override { return "CoordinateSpace"; }

  private:
    std::string name_;
};

}  // namespace platform::view
