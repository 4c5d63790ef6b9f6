#include "platform/chart/ChartDescription.h"

#include <unordered_map>

namespace platform::chart::detail {

namespace {

const char* kindName(MarkKind kind) {
    switch (kind) {
        case MarkKind::point:
            return "point";
        case MarkKind::line:
            return "line";
        case MarkKind::area:
            return "area";
        case MarkKind::bar:
            return "bar";
        case MarkKind::rule:
            return "rule";
    }
    return "mark";
}

bool sameGradient(const view::Gradient& a, const view::Gradient& b) {
    if (a.stops.size() != b.stops.size()) return false;
    for (std::size_t i = 0; i < a.stops.size(); ++i)
        if (!(a.stops[i].color == b.stops[i].color) || a.stops[i].location != b.stops[i].location)
            return false;
    return true;
}
bool samePoint(view::UnitPoint a, view::UnitPoint b) {
    return a.x == b.x && a.y == b.y;
}

bool sameStyle(const std::optional<view::ShapeStyle>& a, const std::optional<view::ShapeStyle>& b) {
    if (!a || !b) return !a && !b;
    const auto& va = a->value();
    const auto& vb = b->value();
    if (va.index() != vb.index()) return false;
    if (const auto* c = std::get_if<view::Color>(&va)) return *c == std::get<view::Color>(vb);
    if (const auto* g = std::get_if<view::LinearGradient>(&va)) {
        const auto& h = std::get<view::LinearGradient>(vb);
        return sameGradient(g->gradient, h.gradient) && samePoint(g->startPoint, h.startPoint) &&
               samePoint(g->endPoint, h.endPoint);
    }
    if (const auto* g = std::get_if<view::RadialGradient>(&va)) {
        const auto& h = std::get<view::RadialGradient>(vb);
        return sameGradient(g->gradient, h.gradient) && samePoint(g->center, h.center) &&
               g->startRadius == h.startRadius && g->endRadius == h.endRadius;
    }
    if (const auto* g = std::get_if<view::AngularGradient>(&va)) {
        const auto& h = std::get<view::AngularGradient>(vb);
        return sameGradient(g->gradient, h.gradient) && samePoint(g->center, h.center) &&
               g->startAngle == h.startAngle && g->endAngle == h.endAngle;
    }
    return std::get<view::HierarchicalStyle>(va).level == std::get<view::HierarchicalStyle>(vb).level;
}

bool sameStroke(const std::optional<view::StrokeStyle>& a, const std::optional<view::StrokeStyle>& b) {
    if (!a || !b) return !a && !b;
    return a->lineWidth == b->lineWidth && a->lineCap == b->lineCap && a->lineJoin == b->lineJoin &&
           a->miterLimit == b->miterLimit && a->dash == b->dash && a->dashPhase == b->dashPhase;
}

// Marks that draw the same thing at the same place: one of them is enough. Their annotations
// are taken to be the same too (views cannot be compared): the first mark's show.
bool identical(const Mark& a, const Mark& b) {
    if (a.kind() != b.kind() || a.symbolArea() != b.symbolArea() || !(a.offsetSize() == b.offsetSize()) ||
        a.annotations().size() != b.annotations().size() || !sameStyle(a.style(), b.style()) ||
        !sameStroke(a.strokeStyle(), b.strokeStyle()))
        return false;
    for (std::size_t i = 0; i < a.annotations().size(); ++i) {
        const auto& x = a.annotations()[i];
        const auto& y = b.annotations()[i];
        if (x.position != y.position || !(x.alignment == y.alignment) || x.spacing != y.spacing) return false;
    }
    return true;
}

std::size_t hashOf(MarkKind kind, const Channels& c) {
    std::size_t h = std::hash<int>()(int(kind));
    for (double v : c) h = h * 1000003u ^ std::hash<double>()(v);
    return h;
}

}  // namespace

void appendContent(std::vector<ChartEntry>& out, ChartContent content) {
    auto items = content.takeItems();
    out.reserve(out.size() + items.size());
    // Counts per element; an element's marks come together, so the last one is kept at hand.
    std::unordered_map<std::string, std::array<int, 5>> counts;
    std::array<int, 5>* current = nullptr;
    const std::string* currentIdentity = nullptr;
    static const std::string none = "c";
    for (auto& item : items) {
        const std::string& identity = item.identity.empty() ? none : item.identity;
        if (!currentIdentity || *currentIdentity != identity) {
            current = &counts[identity];
            currentIdentity = &identity;
        }
        const int n = (*current)[std::size_t(item.mark.kind())]++;
        std::string key = identity;
        key += '/';
        key += kindName(item.mark.kind());
        key += std::to_string(n);
        out.push_back({std::move(key), item.element, std::move(item.mark)});
    }
}

void prepareEntries(std::vector<ChartEntry>& entries) {
    PlottableValue::Bins bins;
    std::unordered_multimap<std::size_t, std::size_t> seen;  // hash of the values -> entry
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto& entry = entries[i];
        const Mark& mark = entry.mark;
        const auto span = mark.x().span(bins);
        entry.target = {span.start, span.end, mark.y() ? mark.y()->number() : 0.0, mark.offsetSize().width,
                        mark.offsetSize().height};
        // A line's or an area's vertices all count, whatever their values.
        if (mark.kind() != MarkKind::line && mark.kind() != MarkKind::area) {
            const std::size_t h = hashOf(mark.kind(), entry.target);
            for (auto [it, end] = seen.equal_range(h); it != end && !entry.duplicate; ++it) {
                const auto& other = entries[it->second];
                entry.duplicate = other.target == entry.target && identical(other.mark, mark);
            }
            if (entry.duplicate) continue;
            seen.emplace(h, i);
        }
        entry.mark.buildAnnotations();
    }
}

}  // namespace platform::chart::detail
