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
        if (mounting) {
            node.setStorage(std::make_unique<Storage>());
            node.storage<Storage>()->self = std::make_shared<Node*>(&node);
        }
        auto* storage = node.storage<Storage>();
        if (storage->native != native_) {
            detach(*storage);
            storage->native = native_;
            // A widget that learns its size or gets its first picture is laid out and drawn again.
            native_->setOnContentChange([self = std::weak_ptr<Node*>(storage->self)] {
                if (auto s = self.lock(); s && *s) (*s)->markDirty(Transaction::current());
            });
            storage->host = node.environment().get<NativeWidgetHostKey>();
            if (storage->host && native_->widget())
                storage->host->attach(native_->widget(), native_->isBackground());
        }
        node.reconcileChildren({Text(native_->placeholderLabel()).font(Font::footnote()).element()});
    }
    void willUnmount(Node& node) const override {
        auto* storage = node.storage<Storage>();
        *storage->self = nullptr;
        detach(*storage);
    }
    Size sizeThatFits(Node& node, const ProposedSize& p) const override {
        auto pick = [](std::optional<double> v, double fallback) {
            return v && std::isfinite(*v) ? *v : fallback;
        };
        const auto finite = [](std::optional<double> v) { return v && std::isfinite(*v); };
        if (finite(p.width) && finite(p.height)) return {*p.width, *p.height};
        const Size ideal = native_->idealSize().value_or(node.children()[0]->sizeThatFits({}));
        return {pick(p.width, ideal.width), pick(p.height, ideal.height)};
    }
    void place(Node& node, const Rect& frame) const override {
        node.setFrame(frame);
        // The widget is where the view is drawn: a scaled background covers what the scale
        // makes it cover.
        const Rect drawn = node.visualFrame();
        native_->setFrame(drawn);
        auto* storage = node.storage<Storage>();
        if (storage->host && native_->widget()) storage->host->place(native_->widget(), drawn);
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
            if (native_->isBackground() && native_->hasContent()) {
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
        return node.storage<Storage>()->host && native_->widget() && native_->isBackground() &&
               native_->hasContent();
    }
    std::string typeName() const override { return "NativeView"; }
    // Placing moves the widget in its host.
    bool keepsPlacement() const override { return false; }

  private:
    struct Storage final : NodeStorage {
        std::shared_ptr<NativeWidget> native;
        NativeWidgetHost* host = nullptr;
        std::shared_ptr<Node*> self;  // null once the node is gone
    };
    static void detach(Storage& storage) {
        if (storage.native) storage.native->setOnContentChange(nullptr);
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
