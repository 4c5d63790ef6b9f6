#include "platform/view/Image.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/view/DrawContext.h"
#include "platform/view/ImageCatalog.h"
#include "platform/view/Node.h"
#include "platform/view/RasterCache.h"

namespace platform::view {

namespace {

class ImageElement final : public Element {
  public:
    ImageElement(std::string name, bool symbol, bool resizable, bool tinted)
        : name_(std::move(name)), symbol_(symbol), resizable_(resizable), tinted_(tinted) {}

    Size sizeThatFits(Node& node, const ProposedSize& p) const override {
        const Size natural = naturalSize(node.environment());
        if (!resizable_) return natural;
        Size s = p.replacingUnspecified(natural);
        if (!std::isfinite(s.width)) s.width = natural.width;
        if (!std::isfinite(s.height)) s.height = natural.height;
        return s;
    }

    void draw(const Node& node, DrawContext& context) const override {
        const auto& env = node.environment();
        cairo_t* cr = context.cr;
        const Rect frame = node.frame();
        if (!intersectsClip(cr, frame, 1)) return;
        if (env.redactedPlaceholder) {
            auto c = env.foregroundColor();
            cairo_save(cr);
            cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha * 0.22);
            cairo_rectangle(cr, frame.minX(), frame.minY(), frame.width(), frame.height());
            cairo_fill(cr);
            cairo_restore(cr);
            return;
        }
        const auto* picture = this->picture();
        if (!picture) return;
        Rect target = frame;
        if (symbol_ && !resizable_) {
            // Symbols keep their proportions inside their square.
            const Size s = picture->size();
            const double k = std::min(frame.width() / s.width, frame.height() / s.height);
            target = {{frame.midX() - s.width * k / 2, frame.midY() - s.height * k / 2},
                      {s.width * k, s.height * k}};
        }
        // Pictures are rendered once per size and reused.
        const std::string identity = (symbol_ ? "symbol/" : "asset/") + name_;
        if (!tinted_ && !symbol_) {
            RasterCache::shared().paint(
                cr, identity, target, false, [&](cairo_t* into) { picture->draw(into, target); },
                !context.curvedClip);
            return;
        }
        // Template rendering: the picture's coverage, painted with the foreground colour.
        const Rect around{{frame.minX() - 1, frame.minY() - 1}, {frame.width() + 2, frame.height() + 2}};
        cairo_save(cr);
        cairo_rectangle(cr, around.minX(), around.minY(), around.width(), around.height());
        cairo_clip(cr);
        auto c = env.foregroundColor();
        cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha);
        RasterCache::shared().paint(
            cr,
            identity + '@' + std::to_string(target.minX() - around.minX()) + ',' +
                std::to_string(target.minY() - around.minY()) + ',' + std::to_string(target.width()) + ',' +
                std::to_string(target.height()),
            around, true, [&](cairo_t* into) { picture->draw(into, target); }, !context.curvedClip);
        cairo_restore(cr);
    }

    bool drawsLike(const Element& previous, const Node&) const override {
        const auto* old = dynamic_cast<const ImageElement*>(&previous);
        return old && old->name_ == name_ && old->symbol_ == symbol_ && old->resizable_ == resizable_ &&
               old->tinted_ == tinted_;
    }

    const Node* hitTest(const Node& node, Point point) const override {
        return node.frame().contains(point) ? &node : nullptr;
    }
    std::optional<std::string> textContent(const Node&) const override { return std::nullopt; }
    std::string typeName() const override { return "Image"; }
    bool laysOutLike(const Element& previous) const override {
        const auto* old = dynamic_cast<const ImageElement*>(&previous);
        return old && old->name_ == name_ && old->symbol_ == symbol_ && old->resizable_ == resizable_;
    }
    const std::string& name() const { return name_; }

  private:
    const ImageCatalog::Picture* picture() const {
        return symbol_ ? ImageCatalog::shared().symbol(name_) : ImageCatalog::shared().asset(name_);
    }
    Size naturalSize(const EnvironmentValues& env) const {
        if (symbol_) {
            const double side = std::round(env.resolvedFont().pointSize(env.dynamicTypeSize) * 1.2);
            return {side, side};
        }
        const auto* p = picture();
        return p ? p->size() : Size{};
    }

    std::string name_;
    bool symbol_, resizable_, tinted_;
};

}  // namespace

Image::Image(std::string name) : Image(Options{std::move(name), false, false, false}) {}

Image::Image(Options options)
    : View(std::make_shared<ImageElement>(options.name, options.symbol, options.resizable, options.tinted)),
      options_(std::move(options)) {}

Image Image::systemName(std::string symbolName) {
    return Image(Options{std::move(symbolName), true, false, true});
}

Image Image::resizable() const {
    Options o = options_;
    o.resizable = true;
    return Image(o);
}

Image Image::renderingMode(TemplateRenderingMode mode) const {
    Options o = options_;
    o.tinted = mode == TemplateRenderingMode::template_;
    return Image(o);
}

}  // namespace platform::view
