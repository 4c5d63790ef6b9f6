#pragma once

#include <memory>
#include <vector>

#include "platform/map/MapView.h"
#include "platform/view/View.h"

namespace platform::map {

// A view controller's root view: a plain view whose subviews are map views. Its bounds are the
// size its container gives it; subviews follow by their autoresizing masks.
class ControllerRootView {
  public:
    view::Rect bounds() const { return {{0, 0}, size_}; }
    void setSize(view::Size size);
    void addSubview(std::shared_ptr<MapView> subview) { subviews_.push_back(std::move(subview)); }
    const std::vector<std::shared_ptr<MapView>>& subviews() const { return subviews_; }

  private:
    view::Size size_{0, 0};
    std::vector<std::shared_ptr<MapView>> subviews_;
};

// A controller of one root view, loaded the first time it is asked for.
class ViewController {
  public:
    virtual ~ViewController() = default;
    // Called once, when the root view is first needed.
    virtual void viewDidLoad() {}
    ControllerRootView& view();
    bool isViewLoaded() const { return loaded_; }

  private:
    ControllerRootView view_;
    bool loaded_ = false;
};

// The view that shows a controller's root view at the size its container proposes: it draws
// the map views, and when one of them takes interaction, drags pan it, a double tap zooms in,
// the wheel zooms about the pointer (`kWheelStepZoom` levels a step) and a pinch about the point
// between the fingers. Otherwise taps, presses, the wheel and pinches go to the views around it.
view::View controllerView(std::shared_ptr<ViewController> controller);
// The map views that a node of `controllerView` shows; none for any other node.
std::vector<std::shared_ptr<MapView>> mapViewsShownBy(const view::Node& node);
inline constexpr double kWheelStepZoom = 0.5;

// Embeds a controller in the declarative views. `R` gives `using Controller = ...`,
// `std::shared_ptr<Controller> makeUIViewController() const` and
// `void updateUIViewController(Controller&) const`. The controller is made once for the view's
// identity; every render calls the update; a different representable type makes a new one.
template <typename R>
struct ViewControllerRepresentation {
    R representable;

    struct State {
        std::shared_ptr<typename R::Controller> controller;
        explicit State(const ViewControllerRepresentation& r)
            : controller(r.representable.makeUIViewController()) {}
    };

    view::View body(State& state, view::Context&) const {
        representable.updateUIViewController(*state.controller);
        return controllerView(state.controller);
    }
};

}  // namespace platform::map
