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
        if (!mounting && node.frame().size != Size{}) buildContent(node, node.frame());
    }
    Size sizeThatFits(Node&, const ProposedSize& p) const override {
        Size s = p.replacingUnspecified({10, 10});
        if (!std::isfinite(s.width)) s.width = 10;
        if (!std::isfinite(s.height)) s.height = 10;
        return s;
    }
    void place(Node& node, const Rect& frame) const override {
        node.setFrame(frame);
        buildContent(node, frame);
        for (const auto& child : node.children()) {
            Size s = child->sizeThatFits({frame.width(), frame.height()});
            child->place({frame.origin, s});
        }
    }
    bool drawsOnlyChildren() const override { return true; }
    std::string typeName() const override { return "GeometryReader"; }

  private:
    void buildContent(Node& node, const Rect& frame) const {
        GeometryProxy proxy{frame.size, frame};
        node.reconcileChildren({content_(proxy).element()});
    }
    std::function<View(const GeometryProxy&)> content_;
};

}  // namespace

View GeometryReader(std::function<View(const GeometryProxy&)> content) {
    return View(std::make_shared<GeometryReaderElement>(std::move(content)));
}

}  // namespace platform::view
