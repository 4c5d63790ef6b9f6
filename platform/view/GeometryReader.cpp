#include "platform/view/GeometryReader.h"

#include <cmath>

#include "platform/view/Node.h"

namespace platform::view {

namespace {

class GeometryReaderElement final : public Element {
  public:
    explicit GeometryReaderElement(std::function<View(const GeometryProxy&)> content)
        : content_(std::move(content)) {}

    // The content depends on the size, so it is built when the reader is placed.
    void build(Node& node, bool mounting) const override {
        if (!mounting && node.frame().size != Size{})
            buildContent(node, node.frame());
        else if (auto* built = node.storage<Built>())
            built->current = false;  // built by the description before
    }
    Size sizeThatFits(Node&, const ProposedSize& p) const override {
        Size s = p.replacingUnspecified({10, 10});
        if (!std::isfinite(s.width)) s.width = 10;
        if (!std::isfinite(s.height)) s.height = 10;
        return s;
    }
    void place(Node& node, const Rect& frame) const override {
        // The content is built for the frame: again only for a new one, or for a new
        // description. Built again for the same frame, it would tell its ancestors that their
        // layout changed, and so be placed and built again in every pass.
        const auto* built = node.storage<Built>();
        node.setFrame(frame);
        if (!built || !built->current || built->frame != frame) buildContent(node, frame);
        for (const auto& child : node.children()) {
            Size s = child->sizeThatFits({frame.width(), frame.height()});
            child->place({frame.origin, s});
        }
    }
    bool drawsOnlyChildren() const override { return true; }
    std::string typeName() const override { return "GeometryReader"; }

  private:
    // The frame the content was last built for, and whether by the reader's current description.
    struct Built : NodeStorage {
        Rect frame;
        bool current = false;
    };

    void buildContent(Node& node, const Rect& frame) const {
        GeometryProxy proxy{frame.size, frame};
        node.reconcileChildren({content_(proxy).element()});
        if (!node.storage<Built>()) node.setStorage(std::make_unique<Built>());
        auto* built = node.storage<Built>();
        built->frame = frame;
        built->current = true;
    }
    std::function<View(const GeometryProxy&)> content_;
};

}  // namespace

View GeometryReader(std::function<View(const GeometryProxy&)> content) {
    return View(std::make_shared<GeometryReaderElement>(std::move(content)));
}

}  // namespace platform::view
