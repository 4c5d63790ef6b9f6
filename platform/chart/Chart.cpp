#include "platform/chart/Chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "platform/chart/ChartStorage.h"
#include "platform/view/DrawContext.h"
#include "platform/view/Node.h"

namespace platform::chart {

namespace {

constexpr double kIdealWidth = 300;
constexpr double kIdealHeight = 200;

// One annotation or the overlay: exactly one child node whatever its content holds.
class ChartChildElement final : public view::ModifierElement {
  public:
    ChartChildElement(std::shared_ptr<const view::Element> content, const char* name)
        : ModifierElement(std::move(content)), name_(name) {}
    std::string typeName() const override { return name_; }

  private:
    const char* name_;
};

// Where an annotation of `size` goes against the frame of its mark, in a chart of frame `chart`.
view::Rect annotationFrame(const MarkAnnotation& a, const view::Rect& mark, view::Size size,
                           const view::Rect& chart) {
    const double s = a.spacing.value_or(kDefaultAnnotationSpacing);
    const double w = size.width, h = size.height;
    const double above = mark.minY() - s - h, below = mark.maxY() + s;
    const double centredX = mark.midX() - w / 2, centredY = mark.midY() - h / 2;
    view::Point origin;
    switch (a.position) {
        case AnnotationPosition::automatic:
            // Where the chart chooses: above the mark, moved sideways into the chart's frame.
            origin = {std::max(chart.minX(), std::min(centredX, chart.maxX() - w)), above};
            break;
        case AnnotationPosition::top:
            origin = {centredX, above};
            break;
        case AnnotationPosition::bottom:
            origin = {centredX, below};
            break;
        case AnnotationPosition::leading:
            origin = {mark.minX() - s - w, centredY};
            break;
        case AnnotationPosition::trailing:
            origin = {mark.maxX() + s, centredY};
            break;
        case AnnotationPosition::topLeading:
            origin = {mark.minX() - w, above};
            break;
        case AnnotationPosition::topTrailing:
            origin = {mark.maxX(), above};
            break;
        case AnnotationPosition::bottomLeading:
            origin = {mark.minX() - w, below};
            break;
        case AnnotationPosition::bottomTrailing:
            origin = {mark.maxX(), below};
            break;
        case AnnotationPosition::overlay:
            origin = {centredX, centredY};
            break;
    }
    return {origin, size};
}

class ChartElement final : public view::Element {
  public:
    explicit ChartElement(std::shared_ptr<const detail::ChartDescription> description)
        : description_(std::move(description)) {}

    void build(view::Node& node, bool) const override {
        auto* storage = node.storage<ChartStorage>();
        if (!storage) {
            node.setStorage(std::make_unique<ChartStorage>());
            storage = node.storage<ChartStorage>();
        }
        storage->update(node, description_);
        std::vector<view::ChildEntry> children;
        const auto& entries = *description_->entries;
        for (const auto& shown : storage->shown()) {
            const auto& annotations = entries[shown.entry].mark.annotations();
            for (std::size_t j = 0; j < annotations.size(); ++j)
                children.push_back(
                    {shown.annotationKeys[j], std::make_shared<ChartChildElement>(
                                                  annotations[j].content.element(), "ChartAnnotation")});
        }
        if (description_->overlay) {
            const ChartProxy proxy(storage->geometry());
            children.push_back({"overlay", std::make_shared<ChartChildElement>(
                                               description_->overlay(proxy).element(), "ChartOverlay")});
        }
        node.reconcileChildren(std::move(children));
    }

    view::Size sizeThatFits(view::Node&, const view::ProposedSize& p) const override {
        view::Size s = p.replacingUnspecified({kIdealWidth, kIdealHeight});
        if (!std::isfinite(s.width)) s.width = kIdealWidth;
        if (!std::isfinite(s.height)) s.height = kIdealHeight;
        return s;
    }

    void place(view::Node& node, const view::Rect& frame) const override {
        node.setFrame(frame);
        auto* storage = node.storage<ChartStorage>();
        storage->layOut(node, frame);
        std::unordered_map<std::string, view::Node*> byKey;
        for (const auto& child : node.children())
            if (!child->isLeaving()) byKey.emplace(child->key(), child.get());
        auto& layout = storage->layout();
        const auto& shown = storage->shown();
        for (std::size_t i = 0; i < layout.marks.size(); ++i) {
            auto& mark = layout.marks[i];
            mark.annotationFrames.clear();
            const auto& annotations = mark.mark->annotations();
            for (std::size_t j = 0; j < annotations.size(); ++j) {
                auto it = byKey.find(shown[i].annotationKeys[j]);
                if (it == byKey.end()) continue;
                const view::Size size = it->second->sizeThatFits(view::ProposedSize{});
                const view::Rect placed = annotationFrame(annotations[j], mark.frame, size, frame);
                it->second->place(placed);
                mark.annotationFrames.push_back(placed);
            }
        }
        if (auto it = byKey.find("overlay"); it != byKey.end()) {
            const view::Size size = it->second->sizeThatFits({frame.width(), frame.height()});
            const auto& a = description_->overlayAlignment;
            it->second->place({{frame.minX() + (frame.width() - size.width) * a.xFraction(),
                                frame.minY() + (frame.height() - size.height) * a.yFraction()},
                               size});
        }
    }

    void draw(const view::Node& node, view::DrawContext& context) const override {
        if (auto* storage = node.storage<ChartStorage>())
            storage->draw(context.cr, node.environment(), context.scale);
        Element::draw(node, context);
    }

    std::string typeName() const override { return "Chart"; }
    // Placing lays the marks out at the frame's time, for marks that move to new values.
    bool keepsPlacement() const override { return false; }

  private:
    std::shared_ptr<const detail::ChartDescription> description_;
};

}  // namespace

Chart::Chart(std::shared_ptr<const detail::ChartDescription> description)
    : View(std::make_shared<ChartElement>(description)), description_(std::move(description)) {}

Chart::Chart(ChartContent content)
    : Chart([&] {
          auto entries = std::make_shared<std::vector<detail::ChartEntry>>();
          detail::appendContent(*entries, std::move(content));
          detail::prepareEntries(*entries);
          auto description = std::make_shared<detail::ChartDescription>();
          description->entries = std::move(entries);
          return std::shared_ptr<const detail::ChartDescription>(std::move(description));
      }()) {}

Chart Chart::chartYScale(double lower, double upper) const {
    auto description = std::make_shared<detail::ChartDescription>(*description_);
    description->yDomain = std::pair{lower, upper};
    return Chart(std::move(description));
}

Chart Chart::chartOverlay(view::Alignment alignment,
                          std::function<view::View(const ChartProxy&)> content) const {
    auto description = std::make_shared<detail::ChartDescription>(*description_);
    description->overlayAlignment = alignment;
    description->overlay = std::move(content);
    return Chart(std::move(description));
}

const ChartLayout* layoutOf(const view::Node& chartNode) {
    if (!dynamic_cast<const ChartElement*>(&chartNode.element())) return nullptr;
    const auto* storage = chartNode.storage<ChartStorage>();
    return storage ? &storage->layout() : nullptr;
}

}  // namespace platform::chart
