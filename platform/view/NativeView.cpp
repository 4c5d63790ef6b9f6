#include "platform/view/NativeView.h"

#include "platform/view/DrawContext.h"
#include "platform/view/Node.h"
#include "platform/view/Painting.h"
#include "platform/view/Text.h"

namespace platform::view {

namespace {

class NativeViewElement final : public Element {
  public:
    explicit NativeViewElement(std::shared_ptr<NativeWidget> native) : native_(std::move(native)) {}

    void build(Node& node, bool mounting) const override {
        if (mounting) node.setStorage(std::make_unique<Storage>());
        auto* storage = node.storage<Storage>();
        if (storage->native != native_) {
            detach(*storage);
            storage->native = native_;
            storage->host = node.environment().get<NativeWidgetHostKey>();
            if (storage->host && native_->widget())
                storage->host->attach(native_->widget(), native_->isBackground());
        }
        node.reconcileChildren({Text(native_->placeholderLabel()).font(Font::footnote()).element()});
    }
    void willUnmount(Node& node) const override { detach(*node.storage<Storage>()); }
    Size sizeThatFits(Node& node, const ProposedSize& p) const override {
        Size label = node.children()[0]->sizeThatFits({});
        auto pick = [](std::optional<double> v, double fallback) {
            return v && std::isfinite(*v) ? *v : fallback;
        };
        return {pick(p.width, label.width), pick(p.height, label.height)};
    }
    void place(Node& node, const Rect& frame) const override {
        node.setFrame(frame);
        native_->setFrame(frame);
        auto* storage = node.storage<Storage>();
        if (storage->host && native_->widget()) storage->host->place(native_->widget(), frame);
        Node& label = *node.children()[0];
        Size s = label.sizeThatFits({frame.width(), std::nullopt});
        label.place({{frame.midX() - s.width / 2, frame.midY() - s.height / 2}, s});
    }
    void draw(const Node& node, DrawContext& context) const override {
        // Under a live widget the window shows the widget; the placeholder is for surfaces
        // without one.
        if (node.storage<Storage>()->host && native_->widget()) {
            // A widget behind the drawing shows through a hole cut where the view is;
            // what is drawn in front of the view is drawn over it.
            if (native_->isBackground()) {
                const Rect& f = node.frame();
                cairo_save(context.cr);
                cairo_set_operator(context.cr, CAIRO_OPERATOR_CLEAR);
                cairo_rectangle(context.cr, f.minX(), f.minY(), f.width(), f.height());
                cairo_fill(context.cr);
                cairo_restore(context.cr);
            }
            return;
        }
        const Rect& f = node.frame();
        cairo_rectangle(context.cr, f.minX(), f.minY(), f.width(), f.height());
        setSource(context.cr, Color(0xD1D1D6), node.environment());
        cairo_fill(context.cr);
        drawNode(*node.children()[0], context);
    }
    bool clearsPixels(const Node& node) const override {
        return node.storage<Storage>()->host && native_->widget() && native_->isBackground();
    }
    std::string typeName() const override { return "NativeView"; }
    // Placing moves the widget in its host.
    bool keepsPlacement() const override { return false; }

  private:
    struct Storage final : NodeStorage {
        std::shared_ptr<NativeWidget> native;
        NativeWidgetHost* host = nullptr;
    };
    static void detach(Storage& storage) {
        if (storage.host && storage.native && storage.native->widget())
            storage.host->detach(storage.native->widget());
        storage.host = nullptr;
    }
    std::shared_ptr<NativeWidget> native_;
};

}  // namespace

View NativeView(std::shared_ptr<NativeWidget> native) {
    return View(std::make_shared<NativeViewElement>(std::move(native)));
}

}  // namespace platform::view
