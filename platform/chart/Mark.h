#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/chart/PlottableValue.h"
#include "platform/view/Alignment.h"
#include "platform/view/ShapeStyle.h"
#include "platform/view/View.h"

namespace platform::chart {

enum class MarkKind { point, line, area, bar, rule };

// How the line and area series join their points: straight segments, or a Catmull-Rom curve
// taken over x (see README.md): it passes through every point and never turns back in x.
enum class InterpolationMethod { linear, catmullRom };

// Where an annotation sits against its mark: outside one of its sides or corners, centred on
// it (`overlay`), or where the chart chooses (`automatic`: above the mark).
enum class AnnotationPosition {
    automatic,
    overlay,
    top,
    bottom,
    leading,
    trailing,
    topLeading,
    topTrailing,
    bottomLeading,
    bottomTrailing,
};

// A view shown beside a mark; `spacing` is the gap to the mark (the default when absent).
// Given as a closure, the view is made only for a mark that shows, while the chart is made.
struct MarkAnnotation {
    AnnotationPosition position = AnnotationPosition::automatic;
    view::Alignment alignment = view::alignment::center;
    std::optional<double> spacing;
    view::View content;
    std::function<view::View()> build = {};
};

// The chart's defaults for what a mark does not set.
inline constexpr double kDefaultSymbolSize = 30;        // a point's symbol area, in square points
inline constexpr double kDefaultAnnotationSpacing = 4;  // points between a mark and its annotation
inline constexpr double kDefaultLineWidth = 2;          // line series
inline constexpr double kDefaultRuleWidth = 1;          // rules
// What a mark without a foreground style is drawn in: the accent colour.
view::Color defaultMarkColor();

// One mark of a chart's content: a value, its look and its annotations. Made by `PointMark`,
// `LineMark`, `AreaMark`, `BarMark` and `RuleMark`, changed by its modifiers.
class Mark {
  public:
    Mark(MarkKind kind, PlottableValue x, std::optional<PlottableValue> y);

    MarkKind kind() const { return kind_; }
    const PlottableValue& x() const { return x_; }
    // Absent for a rule, which spans the plot's height.
    const std::optional<PlottableValue>& y() const { return y_; }
    const std::optional<view::ShapeStyle>& style() const { return style_; }
    const std::optional<view::StrokeStyle>& strokeStyle() const { return strokeStyle_; }
    InterpolationMethod interpolation() const { return interpolation_; }
    double symbolArea() const { return symbolArea_; }
    view::Size offsetSize() const { return offset_; }
    const std::vector<MarkAnnotation>& annotations() const { return annotations_; }

    // Each modifier returns a changed copy; on a temporary it changes the temporary (no copy).
    Mark foregroundStyle(view::ShapeStyle style) const& {
        return Mark(*this).foregroundStyle(std::move(style));
    }
    Mark foregroundStyle(view::ShapeStyle style) &&;
    // The area of a point's symbol in square points; 0 hides it.
    Mark symbolSize(double area) const& { return Mark(*this).symbolSize(area); }
    Mark symbolSize(double area) &&;
    Mark interpolationMethod(InterpolationMethod method) const& {
        return Mark(*this).interpolationMethod(method);
    }
    Mark interpolationMethod(InterpolationMethod method) &&;
    // How a line or a rule is stroked: width, cap, join, miter limit, dash and its phase.
    Mark lineStyle(view::StrokeStyle style) const& { return Mark(*this).lineStyle(std::move(style)); }
    Mark lineStyle(view::StrokeStyle style) &&;
    // Moves the mark and its annotations as drawn, in points; the scales are not changed.
    Mark offset(double x, double y = 0) const& { return Mark(*this).offset(x, y); }
    Mark offset(double x, double y = 0) &&;
    Mark annotation(AnnotationPosition position, view::Alignment alignment, std::optional<double> spacing,
                    view::View content) const& {
        return Mark(*this).annotation(position, alignment, spacing, std::move(content));
    }
    Mark annotation(AnnotationPosition position, view::Alignment alignment, std::optional<double> spacing,
                    view::View content) &&;
    Mark annotation(AnnotationPosition position, view::View content) const& {
        return Mark(*this).annotation(position, std::move(content));
    }
    Mark annotation(AnnotationPosition position, view::View content) && {
        return std::move(*this).annotation(position, view::alignment::center, std::nullopt,
                                           std::move(content));
    }
    Mark annotation(view::View content) const& { return Mark(*this).annotation(std::move(content)); }
    Mark annotation(view::View content) && {
        return std::move(*this).annotation(AnnotationPosition::automatic, std::move(content));
    }
    // The view given as a closure, made only if the mark shows.
    Mark annotation(AnnotationPosition position, view::Alignment alignment, std::optional<double> spacing,
                    std::function<view::View()> content) const& {
        return Mark(*this).annotation(position, alignment, spacing, std::move(content));
    }
    Mark annotation(AnnotationPosition position, view::Alignment alignment, std::optional<double> spacing,
                    std::function<view::View()> content) &&;
    Mark annotation(AnnotationPosition position, std::function<view::View()> content) const& {
        return Mark(*this).annotation(position, std::move(content));
    }
    Mark annotation(AnnotationPosition position, std::function<view::View()> content) && {
        return std::move(*this).annotation(position, view::alignment::center, std::nullopt,
                                           std::move(content));
    }
    // Makes the views of annotations given as closures (done once the chart knows the mark shows).
    void buildAnnotations();

  private:
    MarkKind kind_;
    PlottableValue x_;
    std::optional<PlottableValue> y_;
    std::optional<view::ShapeStyle> style_;
    std::optional<view::StrokeStyle> strokeStyle_;
    InterpolationMethod interpolation_ = InterpolationMethod::linear;
    double symbolArea_ = kDefaultSymbolSize;
    view::Size offset_;
    std::vector<MarkAnnotation> annotations_;
};

// A symbol at a value (a circle by default).
Mark PointMark(PlottableValue x, PlottableValue y);
// A vertex of the chart's line: all line marks make one line, in x order.
Mark LineMark(PlottableValue x, PlottableValue y);
// A vertex of the chart's area: all area marks make one area from 0 up to their values, in x order.
Mark AreaMark(PlottableValue x, PlottableValue y);
// A bar from 0 to y; with a binned x it fills its band less a small gap (see README.md).
Mark BarMark(PlottableValue x, PlottableValue y);
// A vertical line at x over the plot's full height.
Mark RuleMark(PlottableValue x);

}  // namespace platform::chart
