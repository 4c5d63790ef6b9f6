#include "instruments/pluviometer/PluviometerVessel.h"

#include <algorithm>
#include <utility>

#include "instruments/pluviometer/Wave.h"
#include "platform/core/MainQueue.h"
#include "ui/AppColor.h"

namespace view = platform::view;

namespace {

// The Quenta edition's brown of its marks and texts.
constexpr std::uint32_t kQuentaInk = 0x6F522E;

}  // namespace

std::array<std::string, 3> PluviometerVessel::markTexts(double min, double med, double max, bool unitMetricInches,
                                                        bool metricMmCm) {
    using view::formatText;
    if (!unitMetricInches)
        return {formatText("%.2f in", {max}), formatText("%.2f in", {med}), formatText("%.0f in", {min})};
    if (!metricMmCm)
        return {formatText("%.1f cm", {max / 10}), formatText("%.1f cm", {med / 10}), formatText("%.0f cm", {min / 10})};
    return {formatText("%.1f mm", {max}), formatText("%.1f mm", {med}), formatText("%.0f mm", {min})};
}

view::View PluviometerVessel::body(State& state, view::Context& context) const {
    using namespace platform::view;
    const auto vessel = *this;
    const double offset = *state.waveOffset;
    View drawing = GeometryReader([vessel, offset](const GeometryProxy& geometry) {
        const double w = geometry.size.width, h = geometry.size.height;
        const bool quenta = vessel.style == Style::quenta;
        const Color ink = quenta ? AppColor::hex(kQuentaInk) : Color::white();
        const auto marks = markTexts(vessel.min, vessel.med, vessel.max, vessel.unitMetricInches, vessel.metricMmCm);
        const double inset = vessel.markInset();
        auto mark = [&](const std::string& text, double dy) {
            return Text(text).foregroundColor(ink).bold().font(Font::callout()).offset(0, dy);
        };
        std::vector<View> layers{ZStack(alignment::center, {mark(marks[0], -h / 2 + inset), mark(marks[1], 0),
                                                            mark(marks[2], h / 2 - inset)})};
        std::vector<View> vesselLayers;
        if (quenta)
            vesselLayers.push_back(Image("instruments_pluviometer_quenta_sphere").resizable().scaledToFit());
        else
            vesselLayers.push_back(Circle().stroke(Color::white(), 0.02 * std::min(w, h)));
        if (vessel.percent)
            vesselLayers.push_back(Shape(Wave{offset, double(*vessel.percent) / 100})
                                       .fill(Color::rgb(0, 0.5, 0.75, 0.5))
                                       .clipShape(Circle())
                                       .scaleEffect(0.982)
                                       .accessibilityIdentifier("pluviometer_water"));
        layers.push_back(ZStack(alignment::center, std::move(vesselLayers)));
        return View(ZStack(alignment::center, std::move(layers)));
    });
    auto weak = context.weak(state);
    return drawing.aspectRatio(1, ContentMode::fit).onAppear([weak] {
        // On the next turn, so that the wave starts from the phase drawn first.
        platform::core::mainAsync([weak] {
            if (auto* s = weak.get())
                withAnimation(Animation::linear(kWaveSeconds).repeatForever(false), [&] { s->waveOffset = 360; });
        });
    });
}
