#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/view/Path.h"
#include "platform/view/ShapeStyle.h"
#include "platform/view/View.h"

namespace platform::view {

// The outline of a shape for a rectangle. Custom shapes are structs with
// `Path path(const Rect& rect) const`; their inputs (an angle, a phase) are their animatable data.
class ShapeGeometry {
  public:
    virtual ~ShapeGeometry() = default;
    virtual Path path(const Rect& rect) const = 0;
    virtual std::string name() const { return "Shape"; }
    // The numbers an animation interpolates (a phase, a level), and the same shape with other
    // numbers. A custom shape opts in with `std::vector<double> animatableData() const` and
    // `void setAnimatableData(const std::vector<double>&)`.
    virtual std::vector<double> animatableData() const { return {}; }
    virtual std::shared_ptr<const ShapeGeometry> withAnimatableData(const std::vector<double>&) const {
        return nullptr;
    }
};

template <typename G>
concept ShapeDescription = !std::is_base_of_v<View, G> && requires(const G& g, const Rect& r) {
    { g.path(r) } -> std::convertible_to<Path>;
};

// A shape as a view: it takes the space it is offered and, unless filled or stroked otherwise,
// is filled with the foreground style.
class Shape : public View {
  public:
    explicit Shape(std::shared_ptr<const ShapeGeometry> geometry);
    template <ShapeDescription G>
    Shape(G geometry);  // NOLINT: a custom shape struct is a shape

    View fill(const ShapeStyle& style = ShapeStyle::foreground(), FillStyle fillStyle = {}) const;
    View stroke(const ShapeStyle& style, double lineWidth = 1) const;
    View stroke(const ShapeStyle& style, const StrokeStyle& strokeStyle) const;
    View stroke(double lineWidth = 1) const { return stroke(ShapeStyle::foreground(), lineWidth); }
    // Only the part of the outline between two fractions of its length.
    Shape trim(double from, double to) const;

    // The outline for a rectangle, trimmed as asked.
    Path path(const Rect& rect) const;
    const std::shared_ptr<const ShapeGeometry>& geometry() const { return geometry_; }

  private:
    std::shared_ptr<const ShapeGeometry> geometry_;
    double trimFrom_ = 0;
    double trimTo_ = 1;
};

Shape Rectangle();
Shape RoundedRectangle(double cornerRadius, RoundedCornerStyle style = RoundedCornerStyle::circular);
Shape Circle();
Shape Ellipse();
Shape Capsule(RoundedCornerStyle style = RoundedCornerStyle::circular);

namespace detail {
template <typename G>
class ShapeGeometryOf final : public ShapeGeometry {
  public:
    explicit ShapeGeometryOf(G g) : g_(std::move(g)) {}
    Path path(const Rect& rect) const override { return g_.path(rect); }
    std::vector<double> animatableData() const override {
        if constexpr (requires { g_.animatableData(); })
            return g_.animatableData();
        else
            return {};
    }
    std::shared_ptr<const ShapeGeometry> withAnimatableData(const std::vector<double>& data) const override {
        if constexpr (requires(G g) { g.setAnimatableData(data); }) {
            G copy = g_;
            copy.setAnimatableData(data);
            return std::make_shared<ShapeGeometryOf<G>>(std::move(copy));
        } else {
            return nullptr;
        }
    }

  private:
    G g_;
};
}  // namespace detail

template <ShapeDescription G>
Shape::Shape(G geometry) : Shape(std::make_shared<detail::ShapeGeometryOf<G>>(std::move(geometry))) {}

}  // namespace platform::view
