#include "platform/chart/ChartStorage.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Locale.h"
#include "platform/core/TimeZone.h"
#include "platform/view/ViewGraph.h"

namespace platform::chart {

namespace {

constexpr double kLabelGap = 4;     // between the plot and a y label
constexpr double kTickLength = 4;   // an x tick below the plot
constexpr double kXLabelInset = 2;  // an x label right of its tick
constexpr double kMinTickSpacing = 44;
constexpr double kUnbinnedBarWidth = 8;

}  // namespace

ChartStorage::ChartStorage() = default;

ChartStorage::Channels ChartStorage::Track::at(double time) const {
    if (!animation) return to;
    const double elapsed = time - start;
    if (elapsed >= animation->totalDuration()) return to;
    const double p = animation->progress(elapsed);
    Channels out;
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = from[i] + (to[i] - from[i]) * p;
    return out;
}

void ChartStorage::update(view::Node& node, std::shared_ptr<const detail::ChartDescription> description) {
    description_ = std::move(description);
    const auto& entries = *description_->entries;

    // The layers: each kind draws where the content first emits it.
    std::array<int, 5> layerOfKind;
    layerOfKind.fill(-1);
    int layers = 0;
    for (const auto& entry : entries) {
        int& layer = layerOfKind[std::size_t(entry.mark.kind())];
        if (layer < 0) layer = layers++;
    }

    shown_.clear();
    shown_.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& entry = entries[i];
        if (entry.duplicate) continue;
        Shown s;
        s.entry = i;
        s.layer = layerOfKind[std::size_t(entry.mark.kind())];
        s.target = entry.target;
        for (std::size_t j = 0; j < entry.mark.annotations().size(); ++j)
            s.annotationKeys.push_back("a:" + entry.key + "#" + std::to_string(j));
        shown_.push_back(std::move(s));
    }
    std::stable_sort(shown_.begin(), shown_.end(),
                     [](const Shown& a, const Shown& b) { return a.layer < b.layer; });

    // Each mark's values move from what it shows now to the new ones under an animating
    // transaction, and jump otherwise; a new mark starts at its values.
    const double now = node.graph().frameTime();
    const auto& animation = view::Transaction::current().animation;
    ++generation_;
    double animationEnd = -1;
    for (const Shown& s : shown_) {
        auto [it, created] = tracks_.try_emplace(entries[s.entry].key);
        Track& track = it->second;
        track.generation = generation_;
        if (created) {
            track.to = s.target;
        } else if (track.to != s.target) {
            if (animation) {
                track.from = track.at(now);
                track.to = s.target;
                track.animation = *animation;
                track.start = now;
                animationEnd = std::max(animationEnd, now + animation->totalDuration());
            } else {
                track.to = s.target;
                track.animation.reset();
            }
        }
    }
    // Marks gone from the description forget their values.
    std::erase_if(tracks_, [this](const auto& entry) { return entry.second.generation != generation_; });
    // The chart is drawn (and laid out) anew in every frame of the animation.
    if (animationEnd > now) node.graph().animationStarted(animationToken_, animationEnd, &node);
}

const ChartStorage::Label& ChartStorage::label(const std::string& text) {
    auto it = labels_.find(text);
    if (it == labels_.end()) {
        Label l;
        l.measure = std::make_unique<view::TextMeasure>();
        l.size = l.measure->fit(text, labelEnvironment_, view::ProposedSize{});
        it = labels_.emplace(text, std::move(l)).first;
    }
    return it->second;
}

void ChartStorage::layOut(const view::Node& node, const view::Rect& frame) {
    const auto& entries = *description_->entries;
    if (labelSource_ != node.environmentPtr()) {
        labelSource_ = node.environmentPtr();
        view::EnvironmentValues env = node.environment();
        env.font = view::Font::caption2();
        env.bold = false;
        env.fontWeight.reset();
        env.foregroundStyle = view::Color::secondary();
        env.lineLimit = 1;
        env.minimumScaleFactor = 1;
        env.redactedPlaceholder = false;
        if (labels_.size() > 256 || env.dynamicTypeSize != labelEnvironment_.dynamicTypeSize) labels_.clear();
        labelEnvironment_ = std::move(env);
    }

    ChartLayout& out = layout_;
    out.frame = frame;

    // The x domain covers every mark: bands to their ends, instants as they are.
    double xLower = std::numeric_limits<double>::infinity(), xUpper = -xLower;
    double yLower = 0, yUpper = 0;
    bool anyY = false;
    for (const Shown& s : shown_) {
        xLower = std::min(xLower, s.target[0]);
        xUpper = std::max(xUpper, s.target[1]);
        if (entries[s.entry].mark.y()) {
            yLower = anyY ? std::min(yLower, s.target[2]) : s.target[2];
            yUpper = anyY ? std::max(yUpper, s.target[2]) : s.target[2];
            anyY = true;
        }
    }
    const bool hasX = !shown_.empty();
    if (hasX && xUpper - xLower < 1) {
        xLower -= 1800;
        xUpper += 1800;
    }

    const double lineHeight = label("0").size.height;
    const double topInset = lineHeight / 2;
    const double xRow = kTickLength + lineHeight;
    const double plotHeight = std::max(0.0, frame.height() - topInset - xRow);
    const int desired = std::max(2, int(plotHeight / 36));

    double lower, upper;
    if (description_->yDomain) {
        lower = std::min(description_->yDomain->first, description_->yDomain->second);
        upper = std::max(description_->yDomain->first, description_->yDomain->second);
    } else {
        const auto domain = axis::automaticDomain(yLower, yUpper, desired);
        lower = domain.lower;
        upper = domain.upper;
    }
    if (!(upper > lower)) upper = lower + 1;

    // The y labels, on the trailing side: their widest sets the plot's width.
    const double step = axis::niceStep(upper - lower, desired);
    const int decimals = axis::decimals(step);
    out.yTicks.clear();
    double column = 0;
    for (double v : axis::ticks(lower, upper, step)) {
        AxisTick tick;
        tick.value = v;
        tick.label = formatter_.number(v, decimals);
        column = std::max(column, label(tick.label).size.width);
        out.yTicks.push_back(std::move(tick));
    }
    column = column > 0 ? column + kLabelGap : 0;
    const double plotWidth = std::max(0.0, frame.width() - column);
    out.plotFrame = {{frame.minX(), frame.minY() + topInset}, {plotWidth, plotHeight}};
    const view::Rect& plot = out.plotFrame;
    out.y = LinearScale{lower, upper, plot.maxY(), plot.minY()};
    for (auto& tick : out.yTicks) {
        tick.position = out.y.position(tick.value);
        const auto size = label(tick.label).size;
        tick.labelFrame = {{plot.maxX() + kLabelGap, tick.position - size.height / 2}, size};
    }

    out.xTicks.clear();
    if (hasX) {
        out.x = LinearScale{xLower, xUpper, plot.minX(), plot.maxX()};
        const std::string sample = formatter_.hour(core::Date{xLower + 12 * 3600.0});
        layOutXAxis(std::max(kMinTickSpacing, label(sample).size.width + 12));
    } else {
        out.x.reset();
    }

    // The marks, at the values shown now.
    const double now = node.graph().frameTime();
    out.marks.clear();
    out.marks.reserve(shown_.size());
    out.lineSeries.clear();
    out.areaSeries.clear();
    const LinearScale xScale = out.x.value_or(LinearScale{});
    const double baseline = out.y.position(0);
    for (const Shown& s : shown_) {
        const auto& entry = entries[s.entry];
        const Mark& mark = entry.mark;
        const auto track = tracks_.find(entry.key);
        const Channels v = track != tracks_.end() ? track->second.at(now) : s.target;
        LaidOutMark m;
        m.kind = mark.kind();
        m.key = entry.key;
        m.element = entry.element;
        m.mark = &mark;
        m.x = {v[0], v[1]};
        m.y = v[2];
        const double start = xScale.position(v[0]), end = xScale.position(v[1]);
        const double mid = (start + end) / 2;
        const double y = out.y.position(v[2]);
        const view::Point off{v[3], v[4]};
        switch (mark.kind()) {
            case MarkKind::point: {
                const double d = 2 * std::sqrt(mark.symbolArea() / M_PI);
                m.position = {mid + off.x, y + off.y};
                m.frame = {{m.position.x - d / 2, m.position.y - d / 2}, {d, d}};
                break;
            }
            case MarkKind::line:
            case MarkKind::area:
                m.position = {mid + off.x, y + off.y};
                m.frame = {m.position, {0, 0}};
                (mark.kind() == MarkKind::line ? out.lineSeries : out.areaSeries).push_back(out.marks.size());
                break;
            case MarkKind::bar: {
                double left = start, right = end;
                if (right - left > 0) {
                    const double gap = std::min(1.0, (right - left) * 0.1);
                    left += gap;
                    right -= gap;
                } else {
                    left = mid - kUnbinnedBarWidth / 2;
                    right = mid + kUnbinnedBarWidth / 2;
                }
                const double top = std::min(y, baseline), bottom = std::max(y, baseline);
                m.frame = {{left + off.x, top + off.y}, {right - left, bottom - top}};
                m.position = {mid + off.x, y + off.y};
                break;
            }
            case MarkKind::rule:
                m.position = {mid + off.x, plot.minY() + off.y};
                m.frame = {m.position, {0, plot.height()}};
                break;
        }
        out.marks.push_back(std::move(m));
    }
    auto byX = [&](std::size_t a, std::size_t b) {
        return out.marks[a].position.x < out.marks[b].position.x;
    };
    std::stable_sort(out.lineSeries.begin(), out.lineSeries.end(), byX);
    std::stable_sort(out.areaSeries.begin(), out.areaSeries.end(), byX);

    // What the overlay's proxy answers, from the plot's top leading corner.
    geometry_->frame = frame;
    geometry_->plotFrame = plot;
    if (out.x)
        geometry_->x = LinearScale{xLower, xUpper, 0, plot.width()};
    else
        geometry_->x.reset();
    geometry_->y = LinearScale{lower, upper, plot.height(), 0};
}

void ChartStorage::layOutXAxis(double minSpacing) {
    ChartLayout& out = layout_;
    const LinearScale& x = *out.x;
    const double span = x.domainUpper - x.domainLower;
    const auto& steps = axis::dateTickSteps();
    std::size_t chosen = steps.size() - 1;
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].seconds() / span * (x.rangeEnd - x.rangeStart) >= minSpacing) {
            chosen = i;
            break;
        }
    const auto locale = core::Locale::current().identifier();
    const auto zone = core::TimeZone::current().identifier();
    auto& cache = dateTicks_;
    if (cache.start != x.domainLower || cache.end != x.domainUpper || cache.step != chosen ||
        cache.locale != locale || cache.zone != zone || cache.ticks.empty()) {
        cache = {x.domainLower, x.domainUpper, chosen, locale, zone, {}};
        for (double t : axis::dateTicks(x.domainLower, x.domainUpper, steps[chosen]))
            cache.ticks.emplace_back(
                t, steps[chosen].days > 0 ? formatter_.day(core::Date{t}) : formatter_.hour(core::Date{t}));
    }
    for (const auto& [t, text] : cache.ticks) {
        AxisTick tick;
        tick.value = t;
        tick.position = x.position(t);
        const auto size = label(text).size;
        const view::Rect frame{{tick.position + kXLabelInset, out.plotFrame.maxY() + kTickLength}, size};
        // A label that would run past the plot's trailing edge, under the y axis' labels, is
        // left out (the day's closing midnight, however short the locale writes it); its grid
        // line stays.
        if (frame.maxX() <= out.plotFrame.maxX() + 0.5) {
            tick.label = text;
            tick.labelFrame = frame;
        }
        out.xTicks.push_back(std::move(tick));
    }
}

std::vector<view::Point> ChartLayout::vertices(const std::vector<std::size_t>& series) const {
    std::vector<view::Point> out;
    out.reserve(series.size());
    for (std::size_t i : series) out.push_back(marks[i].position);
    return out;
}

const LaidOutMark* ChartLayout::find(const std::string& key) const {
    for (const auto& m : marks)
        if (m.key == key) return &m;
    return nullptr;
}

std::vector<const LaidOutMark*> ChartLayout::ofKind(MarkKind kind) const {
    std::vector<const LaidOutMark*> out;
    for (const auto& m : marks)
        if (m.kind == kind) out.push_back(&m);
    return out;
}

}  // namespace platform::chart
