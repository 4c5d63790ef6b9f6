#include "platform/view/Text.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "platform/view/Button.h"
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

// The words of a link in a text made of runs: a view of their own for the link's button to
// hold, drawing nothing (the text draws them), placed over the first line they are on.
class LinkWordsElement final : public Element {
  public:
    explicit LinkWordsElement(std::string words) : words_(std::move(words)) {}
    const Node* hitTest(const Node&, Point) const override { return nullptr; }  // the text decides
    std::optional<std::string> textContent(const Node&) const override { return words_; }
    std::string typeName() const override { return "LinkWords"; }
    bool laysOutLike(const Element&) const override { return true; }
    bool drawsOnlyChildren() const override { return true; }

  private:
    std::string words_;
};

class TextElement final : public Element {
  public:
    explicit TextElement(std::string text) : text_(std::move(text)) {}
    explicit TextElement(std::vector<TextRun> runs) : runs_(std::move(runs)) {
        for (const TextRun& run : runs_) text_ += run.text;
    }

    void didMount(Node& node) const override { node.setStorage(std::make_unique<TextStorage>()); }

    // A button for each link.
    void build(Node& node, bool) const override {
        std::vector<ChildEntry> links;
        for (std::size_t i = 0; i < runs_.size(); ++i) {
            const TextRun& run = runs_[i];
            if (!run.action) continue;
            View link = Button(run.action, View(std::make_shared<LinkWordsElement>(run.text)));
            if (!run.identifier.empty()) link = link.accessibilityIdentifier(run.identifier);
            links.push_back({"link" + std::to_string(i), link.element()});
        }
        if (!links.empty() || !node.children().empty()) node.reconcileChildren(std::move(links));
    }

    Size sizeThatFits(Node& node, const ProposedSize& proposal) const override { return fit(node, proposal); }

    void place(Node& node, const Rect& frame) const override {
        node.setFrame(frame);
        if (node.children().empty()) return;
        const auto links = linkRects(node);
        for (std::size_t i = 0; i < links.size() && i < node.children().size(); ++i)
            node.children()[i]->place(links[i].empty() ? Rect{frame.origin, {0, 0}} : links[i].front());
    }

    void draw(const Node& node, DrawContext& context) const override {
        if (!intersectsClip(context.cr, node.frame(), 4)) return;
        auto& measure = node.storage<TextStorage>()->measure;
        const auto& env = node.environment();
        fit(node, {node.frame().width(), node.frame().height()});
        if (env.redactedPlaceholder) {
            measure.drawPlaceholder(context.cr, node.frame(), env);
        } else {
            measure.draw(context.cr, node.frame(), env);
        }
    }

    bool drawsLike(const Element& previous, const Node&) const override {
        const auto* old = dynamic_cast<const TextElement*>(&previous);
        return old && old->text_ == text_ && sameLook(old->runs_);
    }

    // The lines may spill out of a frame smaller than the text; glyphs may reach past the lines.
    std::optional<Rect> ownDrawingBounds(const Node& node) const override {
        auto& measure = node.storage<TextStorage>()->measure;
        fit(node, {node.frame().width(), node.frame().height()});
        return node.frame().united(measure.drawnRect(node.frame())).insetBy(-4, -4);
    }

    // On a link's words, the link's; elsewhere the text itself, which takes no tap of its own.
    const Node* hitTest(const Node& node, Point point) const override {
        if (!node.frame().contains(point)) return nullptr;
        if (node.children().empty()) return &node;
        fit(node, {node.frame().width(), node.frame().height()});
        const auto index =
            node.storage<TextStorage>()->measure.indexAt(point, node.frame(), node.environment());
        if (!index) return &node;
        auto child = node.children().begin();
        int first = 0;
        for (const TextRun& run : runs_) {
            const int end = first + int(run.text.size());
            if (run.action && child != node.children().end()) {
                const Node* link = (child++)->get();
                if (*index >= first && *index < end) {
                    while (!link->children().empty()) link = link->children().front().get();
                    return link;
                }
            }
            first = end;
        }
        return &node;
    }
    std::optional<std::string> textContent(const Node&) const override { return text_; }
    std::optional<double> roomAboveCapitals(const Node& node) const override {
        return view::roomAboveCapitals(node.environment());
    }
    std::string typeName() const override { return "Text"; }
    bool laysOutLike(const Element& previous) const override {
        const auto* old = dynamic_cast<const TextElement*>(&previous);
        return old && old->text_ == text_ && sameLook(old->runs_);
    }

    // Fits the text (its runs' looks resolved in the node's appearance) to a proposal.
    Size fit(const Node& node, const ProposedSize& proposal) const {
        const auto& env = node.environment();
        std::vector<TextSpan> spans;
        int first = 0;
        for (const TextRun& run : runs_) {
            const int end = first + int(run.text.size());
            if (run.color || run.underline) {
                std::optional<Color::Components> color;
                if (run.color) color = run.color->resolve(env.colorScheme);
                spans.push_back({first, end, color, run.underline});
            }
            first = end;
        }
        return node.storage<TextStorage>()->measure.fit(text_, env, proposal, spans);
    }

    // For each link, the rectangles its words take in the node's frame, a line each.
    std::vector<std::vector<Rect>> linkRects(const Node& node) const {
        std::vector<std::vector<Rect>> links;
        if (node.children().empty()) return links;
        fit(node, {node.frame().width(), node.frame().height()});
        auto& measure = node.storage<TextStorage>()->measure;
        int first = 0;
        for (const TextRun& run : runs_) {
            const int end = first + int(run.text.size());
            if (run.action) links.push_back(measure.rangeRects(first, end, node.frame(), node.environment()));
            first = end;
        }
        return links;
    }

  private:
    // Whether `runs` are cut and drawn as these are (their actions aside).
    bool sameLook(const std::vector<TextRun>& runs) const {
        return std::equal(runs_.begin(), runs_.end(), runs.begin(), runs.end(),
                          [](const TextRun& a, const TextRun& b) {
                              return a.text == b.text && a.color == b.color && a.underline == b.underline &&
                                     bool(a.action) == bool(b.action) && a.identifier == b.identifier;
                          });
    }

    std::string text_;
    std::vector<TextRun> runs_;  // none for a plain text
};

}  // namespace

std::optional<TextLayoutInfo> textLayoutOf(const Node& node) {
    if (!dynamic_cast<const TextElement*>(&node.element())) return std::nullopt;
    auto& measure = node.storage<TextStorage>()->measure;
    const auto& text = static_cast<const TextElement&>(node.element());
    text.fit(node, {node.frame().width(), node.frame().height()});
    return TextLayoutInfo{measure.lineCount(),   measure.scale(), measure.fontSize(),
                          measure.isTruncated(), measure.lines(), text.linkRects(node)};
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
View Text(std::vector<TextRun> runs) {
    return View(std::make_shared<TextElement>(std::move(runs)));
}

}  // namespace platform::view
