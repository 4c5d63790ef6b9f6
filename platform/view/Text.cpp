#include "platform/view/Text.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "platform/view/DrawContext.h"
#include "platform/view/Node.h"
#include "platform/view/TextCapitals.h"
#include "platform/view/TextMeasure.h"

namespace platform::view {

namespace {

class TextStorage final : public NodeStorage {
  public:
    TextMeasure measure;
};

class TextElement final : public Element {
  public:
    explicit TextElement(std::string text) : text_(std::move(text)) {}

    void didMount(Node& node) const override { node.setStorage(std::make_unique<TextStorage>()); }

    Size sizeThatFits(Node& node, const ProposedSize& proposal) const override {
        return node.storage<TextStorage>()->measure.fit(text_, node.environment(), proposal);
    }

    void draw(const Node& node, DrawContext& context) const override {
        if (!intersectsClip(context.cr, node.frame(), 4)) return;
        auto& measure = node.storage<TextStorage>()->measure;
        const auto& env = node.environment();
        measure.fit(text_, env, {node.frame().width(), node.frame().height()});
        if (env.redactedPlaceholder) {
            measure.drawPlaceholder(context.cr, node.frame(), env);
        } else {
            measure.draw(context.cr, node.frame(), env);
        }
    }

    bool drawsLike(const Element& previous, const Node&) const override {
        const auto* old = dynamic_cast<const TextElement*>(&previous);
        return old && old->text_ == text_;
    }

    // The lines may spill out of a frame smaller than the text; glyphs may reach past the lines.
    std::optional<Rect> ownDrawingBounds(const Node& node) const override {
        auto& measure = node.storage<TextStorage>()->measure;
        measure.fit(text_, node.environment(), {node.frame().width(), node.frame().height()});
        return node.frame().united(measure.drawnRect(node.frame())).insetBy(-4, -4);
    }

    const Node* hitTest(const Node& node, Point point) const override {
        return node.frame().contains(point) ? &node : nullptr;
    }
    std::optional<std::string> textContent(const Node&) const override { return text_; }
    std::optional<double> roomAboveCapitals(const Node& node) const override {
        return view::roomAboveCapitals(node.environment());
    }
    std::string typeName() const override { return "Text"; }
    bool laysOutLike(const Element& previous) const override {
        const auto* old = dynamic_cast<const TextElement*>(&previous);
        return old && old->text_ == text_;
    }

  private:
    std::string text_;
};

}  // namespace

std::optional<TextLayoutInfo> textLayoutOf(const Node& node) {
    if (!dynamic_cast<const TextElement*>(&node.element())) return std::nullopt;
    auto& measure = node.storage<TextStorage>()->measure;
    const std::string text = *node.element().textContent(node);
    measure.fit(text, node.environment(), {node.frame().width(), node.frame().height()});
    return TextLayoutInfo{measure.lineCount(), measure.scale(), measure.fontSize(), measure.isTruncated(),
                          measure.lines()};
}

View Text(const char* key) {
    return TextVerbatim(localizedText(key));
}
View Text(std::string verbatim) {
    return TextVerbatim(std::move(verbatim));
}
View Text(std::string_view key, const std::vector<FormatArgument>& arguments) {
    return TextVerbatim(formatText(localizedText(key), arguments));
}
View TextVerbatim(std::string text) {
    return View(std::make_shared<TextElement>(std::move(text)));
}

}  // namespace platform::view
