#include "platform/map/ViewController.h"

#include <cmath>

#include "platform/view/DrawContext.h"
#include "platform/view/Element.h"
#include "platform/view/Node.h"
#include "platform/view/ViewGraph.h"
#include "platform/view/Views.h"

namespace platform::map {

void ControllerRootView::setSize(view::Size size) {
    const double dw = size.width - size_.width, dh = size.height - size_.height;
    size_ = size;
    for (const auto& subview : subviews_) {
        view::Rect frame = subview->frame();
        if (subview->autoresizingMask & flexibleWidth)
            frame.size.width = std::max(0.0, frame.size.width + dw);
        if (subview->autoresizingMask & flexibleHeight)
            frame.size.height = std::max(0.0, frame.size.height + dh);
        subview->setFrame(frame);
    }
}

ControllerRootView& ViewController::view() {
    if (!loaded_) {
        loaded_ = true;
        viewDidLoad();
    }
    return view_;
}

namespace {

struct ControllerStorage : view::NodeStorage {
    std::shared_ptr<int> token = std::make_shared<int>(0);
};

class ControllerElement final : public view::Element {
  public:
    explicit ControllerElement(std::shared_ptr<ViewController> controller)
        : controller_(std::move(controller)) {}
    const std::shared_ptr<ViewController>& controller() const { return controller_; }

    view::Size sizeThatFits(view::Node&, const view::ProposedSize& p) const override {
        view::Size s = p.replacingUnspecified({320, 320});
        if (!std::isfinite(s.width)) s.width = 320;
        if (!std::isfinite(s.height)) s.height = 320;
        return s;
    }

    void place(view::Node& node, const view::Rect& frame) const override {
        node.setFrame(frame);
        auto* storage = node.storage<ControllerStorage>();
        if (!storage) {
            node.setStorage(std::make_unique<ControllerStorage>());
            storage = node.storage<ControllerStorage>();
        }
        auto& root = controller_->view();
        root.setSize(frame.size);
        // The node lives as long as its storage's token: a change of a map draws it anew.
        std::weak_ptr<int> token = storage->token;
        auto* shown = &node;
        for (const auto& subview : root.subviews())
            subview->setNeedsDisplayHandler([token, shown] {
                if (token.lock()) shown->graph().requestRedraw(*shown);
            });
    }

    void draw(const view::Node& node, view::DrawContext& context) const override {
        const auto origin = node.frame().origin;
        for (const auto& subview : controller_->view().subviews()) {
            const auto f = subview->frame();
            subview->draw(context.cr, {origin.x + f.origin.x, origin.y + f.origin.y}, context.scale);
        }
    }

    const view::Node* hitTest(const view::Node& node, view::Point point) const override {
        return node.frame().contains(point) ? &node : nullptr;
    }

    std::string typeName() const override { return "MapControllerView"; }
    // Placing sizes the controller's view and hooks up its subviews, which change on their own.
    bool keepsPlacement() const override { return false; }

  private:
    std::shared_ptr<ViewController> controller_;
};

}  // namespace

std::vector<std::shared_ptr<MapView>> mapViewsShownBy(const view::Node& node) {
    const auto* shown = dynamic_cast<const ControllerElement*>(&node.element());
    return shown ? shown->controller()->view().subviews() : std::vector<std::shared_ptr<MapView>>{};
}

view::View controllerView(std::shared_ptr<ViewController> controller) {
    using namespace platform::view;
    std::shared_ptr<MapView> interactive;
    for (const auto& subview : controller->view().subviews())
        if (subview->isUserInteractionEnabled) interactive = subview;
    View shown(std::make_shared<ControllerElement>(controller));
    if (!interactive) return shown;
    auto last = std::make_shared<Size>(Size{0, 0});
    auto spread = std::make_shared<double>(1);
    std::weak_ptr<MapView> weak = interactive;
    return shown
        .gesture(DragGesture{.minimumDistance = 2}
                     .onChanged([weak, last](const DragGesture::Value& v) {
                         if (auto map = weak.lock())
                             map->pan(v.translation.width - last->width, v.translation.height - last->height);
                         *last = v.translation;
                     })
                     .onEnded([last](const DragGesture::Value&) {
                         *last = {0, 0};
                     }))
        .onTapGesture(2,
                      [weak] {
                          if (auto map = weak.lock())
                              map->zoom(1, {map->frame().size.width / 2, map->frame().size.height / 2});
                      })
        // A wheel step towards the user zooms out, about the pointer.
        .gesture(ScrollWheelGesture{}.onChanged([weak](const ScrollWheelGesture::Value& v) {
            if (auto map = weak.lock(); map && v.delta.height != 0)
                map->zoom(-v.delta.height * kWheelStepZoom, {v.location.x, v.location.y});
        }))
        // Fingers twice as far apart show the map twice as large: one zoom level.
        .gesture(MagnificationGesture{}
                     .onChanged([weak, spread](const MagnificationGesture::Value& v) {
                         if (v.magnification <= 0) return;
                         if (auto map = weak.lock())
                             map->zoom(std::log2(v.magnification / *spread), {v.location.x, v.location.y});
                         *spread = v.magnification;
                     })
                     .onEnded([spread](const MagnificationGesture::Value&) { *spread = 1; }));
}

}  // namespace platform::map
