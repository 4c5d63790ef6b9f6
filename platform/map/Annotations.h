#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/map/Geometry.h"
#include "platform/map/StyleTypes.h"
#include "platform/view/Color.h"

namespace platform::map {

class Style;

// One circle at a point of the map.
struct CircleAnnotation {
    std::string id;
    LocationCoordinate2D point;
    bool isSelected = false;
    bool isDraggable = false;
    std::optional<view::Color> circleColor;  // absent: the default (black)
    std::optional<double> circleRadius;      // absent: 5 points

    CircleAnnotation(std::string id, LocationCoordinate2D point, bool isSelected = false,
                     bool isDraggable = false)
        : id(std::move(id)), point(point), isSelected(isSelected), isDraggable(isDraggable) {}
};

// The circles of one layer of the style; the manager adds that layer when it is made.
class CircleAnnotationManager {
  public:
    CircleAnnotationManager(std::string id, std::string layerId)
        : id_(std::move(id)), layerId_(std::move(layerId)) {}
    const std::string& id() const { return id_; }
    const std::string& layerId() const { return layerId_; }
    const std::vector<CircleAnnotation>& annotations() const { return annotations_; }
    void setAnnotations(std::vector<CircleAnnotation> annotations);
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

  private:
    std::string id_;
    std::string layerId_;
    std::vector<CircleAnnotation> annotations_;
    std::function<void()> onChange_;
};

// A map view's annotation managers; they live as long as the map view.
class AnnotationOrchestrator {
  public:
    explicit AnnotationOrchestrator(Style& style, std::function<void()> onChange)
        : style_(style), onChange_(std::move(onChange)) {}
    // A new manager whose circle layer goes at `position` (none: on top). A taken id throws a StyleError.
    std::shared_ptr<CircleAnnotationManager> makeCircleAnnotationManager(
        const std::string& id, const std::optional<LayerPosition>& position = std::nullopt);
    const std::vector<std::shared_ptr<CircleAnnotationManager>>& managers() const { return managers_; }
    const CircleAnnotationManager* managerForLayer(const std::string& layerId) const;

  private:
    Style& style_;
    std::function<void()> onChange_;
    std::vector<std::shared_ptr<CircleAnnotationManager>> managers_;
};

}  // namespace platform::map
