#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/chart/AxisLabelFormatter.h"
#include "platform/chart/AxisTicks.h"
#include "platform/chart/ChartDescription.h"
#include "platform/chart/ChartLayout.h"
#include "platform/view/Color.h"
#include "platform/view/Node.h"
#include "platform/view/ShapeStyle.h"
#include "platform/view/TextMeasure.h"
#include "platform/view/Transaction.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_matrix cairo_matrix_t;

namespace platform::chart {

// What a chart's node keeps between renders: the marks of its latest description, the
// animation of each mark's values, the latest layout and the axis labels' texts.
class ChartStorage final : public view::NodeStorage {
  public:
    using Channels = detail::Channels;

    struct Shown {
        std::size_t entry = 0;  // index into the description's entries
        int layer = 0;
        Channels target{};
        std::vector<std::string> annotationKeys;  // the keys of its annotations' child nodes
    };

    ChartStorage();

    // From a build: takes the description's marks (but the copies of identical marks) and moves
    // each mark's values to the new ones along the current transaction's animation.
    void update(view::Node& node, std::shared_ptr<const detail::ChartDescription> description);
    // From a placement: lays the chart out in `frame` with the values shown at the frame time.
    void layOut(const view::Node& node, const view::Rect& frame);
    // Axes, grid and marks (the annotations and the overlay are child nodes).
    void draw(cairo_t* cr, const view::EnvironmentValues& env, double scale);

    const std::vector<Shown>& shown() const { return shown_; }
    const detail::ChartDescription& description() const { return *description_; }
    ChartLayout& layout() { return layout_; }
    const ChartLayout& layout() const { return layout_; }
    const std::shared_ptr<ChartGeometry>& geometry() const { return geometry_; }

  private:
    struct Track {
        Channels from{}, to{};
        std::optional<view::Animation> animation;
        double start = 0;
        unsigned generation = 0;  // of the latest description that had the mark
        Channels at(double time) const;
    };
    struct Label {
        std::unique_ptr<view::TextMeasure> measure;
        view::Size size;
    };

    const Label& label(const std::string& text);
    void layOutXAxis(double minSpacing);
    void drawMark(cairo_t* cr, const LaidOutMark& mark, const view::EnvironmentValues& env) const;
    void drawSeries(cairo_t* cr, const std::vector<std::size_t>& series, bool area,
                    const view::EnvironmentValues& env, double scale);
    void drawAxes(cairo_t* cr, const view::EnvironmentValues& env, double scale);

    std::shared_ptr<const detail::ChartDescription> description_;
    std::vector<Shown> shown_;
    std::unordered_map<std::string, Track> tracks_;
    unsigned generation_ = 0;
    std::shared_ptr<int> animationToken_ = std::make_shared<int>(0);
    std::shared_ptr<ChartGeometry> geometry_ = std::make_shared<ChartGeometry>();
    ChartLayout layout_;

    // Axis labels: texts measured once in the labels' environment, kept while it stays.
    AxisLabelFormatter formatter_;
    std::shared_ptr<const view::EnvironmentValues> labelSource_;
    view::EnvironmentValues labelEnvironment_;
    std::unordered_map<std::string, Label> labels_;
    struct DateTicksCache {
        double start = 0, end = 0;
        std::size_t step = 0;
        std::string locale, zone;
        std::vector<std::pair<double, std::string>> ticks;
    } dateTicks_;
    std::vector<unsigned char> maskScratch_;  // the series' coverage masks, kept zero between draws

    // A series' pixels as last drawn, in its style, kept while what they were drawn from stays:
    // a drag step that only moves the selection paints them again without rasterising. A new
    // value, size or look of the series, another scale or another fraction of a device pixel
    // under the chart draws them anew.
    struct SeriesSource {
        std::vector<view::Point> vertices;
        InterpolationMethod interpolation = InterpolationMethod::linear;
        view::StrokeStyle stroke;
        view::ShapeStyle style;
        double baseline = 0;  // an area's
        view::ColorScheme colorScheme = view::ColorScheme::light;
        view::ShapeStyle foreground;
        // The drawing's scale, the device's and the fractions of a pixel its offset has.
        double scale = 1, scaleX = 1, scaleY = 1, fractionX = 0, fractionY = 0;
        friend bool operator==(const SeriesSource&, const SeriesSource&) = default;
    };
    struct SeriesRaster {
        SeriesSource source;
        std::shared_ptr<cairo_surface_t> pixels;  // premultiplied, none when not kept
        // Its first pixel, counted from the whole pixels of the device offset, and the
        // rectangles it covers (its own pixels).
        int left = 0, top = 0;
        std::vector<std::array<int, 4>> covered;
    };
    // Draws `source` into `kept`'s pixels; false when it covers no pixel or too many to keep.
    bool rasterise(SeriesRaster& kept, SeriesSource source, bool area, double scale,
                   const view::EnvironmentValues& env);
    // Paints `kept` on the target whose pixels `device` maps user space to, its offset's whole
    // pixels (wholeX, wholeY).
    static void paintRaster(cairo_t* cr, const SeriesRaster& kept, const cairo_matrix_t& device, int wholeX,
                            int wholeY);
    std::array<SeriesRaster, 2> rasters_;  // the line's, the area's
};

}  // namespace platform::chart
