#include "instruments/pluviometer/PluviometerVessel.h"

#include <algorithm>
#include <utility>

#include "instruments/pluviometer/Wave.h"
#include "ui/AppColor.h"

namespace view = platform::view;

namespace {

// The Quenta edition's brown of its marks and texts.
constexpr std::uint32_t kQuentaInk = 0x6F522E;

}  // namespace

std::array<std::string, 3> PluviometerVessel::markTexts(double min, double med, double max,
                                                        bool unitMetricInches, bool metricMmCm) {
    using view::formatText;
    if (!unitMetricInches)
        return {formatText("%.2f in", {max}), formatText("%.2f in", {med}), formatText("%.0f in", {min})};
    if (!metricMmCm)
        return {formatText("%.1f cm", {max / 10}), formatText("%.1f cm", {med / 10}),
                formatText("%.0f cm", {min / 10})};
    return {formatText("%.1f mm", {max}), formatText("%.1f mm", {med}), formatText("%.0f mm", {min})};
}

view::View PluviometerVessel::body(State& state, view::Context&) const {
    using namespace platform::view;
    const auto vessel = *this;
    // The marks and the ring or sphere take their sizes from the vessel's; the water is a shape
    // of the vessel's own, so that its phase animates with the transaction that changes it.
    View backdrop = GeometryReader([vessel](const GeometryProxy& geometry) {
        const double w = geometry.size.width, h = geometry.size.height;
        const bool quenta = vessel.style == Style::quenta;
        const Color ink = quenta ? AppColor::hex(kQuentaInk) : Color::white();
        const auto marks =
            markTexts(vessel.min, vessel.med, vessel.max, vessel.unitMetricInches, vessel.metricMmCm);
        const double inset = vessel.markInset();
        // A mark keeps its number and unit on one line, at its style's size, even where the
        // vessel is narrower than it (the largest system sizes): it reaches past the ring's sides.
        auto mark = [&](const std::string& text, double dy) {
            return Text(text)
                .foregroundColor(ink)
                .bold()
                .font(Font::callout())
                .fixedSize(true, false)
                .offset(0, dy);
        };
        View outline = quenta ? View(Image("instruments_pluviometer_quenta_sphere").resizable().scaledToFit())
                              : View(Circle().stroke(Color::white(), 0.02 * std::min(w, h)));
        return View(ZStack(alignment::center,
                           {ZStack(alignment::center, {mark(marks[0], -h / 2 + inset), mark(marks[1], 0),
                                                       mark(marks[2], h / 2 - inset)}),
                            std::move(outline)}));
    });
    std::vector<View> layers{std::move(backdrop)};
    if (percent)
        layers.push_back(
            Shape(Wave{*state.waveOffset, double(*percent) / 100})
                .fill(Color::rgb(0, 0.5, 0.75, 0.5))
                .animation(Animation::linear(kWaveSeconds).repeatForever(false), *state.waveOffset)
                .clipShape(Circle())
                .scaleEffect(0.982)
                .accessibilityIdentifier("pluviometer_water"));
    // Once the water has been built at its first phase, the phase runs to a whole period and
    // starts again, for ever.
    return ZStack(alignment::center, std::move(layers)).aspectRatio(1, ContentMode::fit).onAppear([&state] {
        state.waveOffset = 360;
    });
}
