#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/view/Views.h"

// The pluviometer's vessel: a circle with translucent water standing at the scale's share,
// its wave moving without end (one period every 2 seconds, from the vessel's first turn on
// screen), and the scale's top, middle and bottom marks behind the water. The standard
// drawing rings the circle in white with white marks 20 points from its edges; the Quenta
// edition draws its sphere picture instead, with brown marks 30 points in.
struct PluviometerVessel {
    enum class Style { standard, quenta };

    static constexpr double kWaveSeconds = 2;

    std::optional<std::int64_t> percent;  // none: no water
    double min = 0, med = 0, max = 0;
    bool unitMetricInches = true;
    bool metricMmCm = true;
    Style style = Style::standard;

    struct State : platform::view::ViewState {
        platform::view::State<double> waveOffset{this, 0};  // degrees
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    // How far the top and bottom marks stand from the vessel's edges.
    double markInset() const { return style == Style::quenta ? 30 : 20; }
    // The three marks, top to bottom: "1.0 mm", "0.5 mm", "0 mm"; centimetres and inches alike.
    static std::array<std::string, 3> markTexts(double min, double med, double max, bool unitMetricInches,
                                                bool metricMmCm);

    friend bool operator==(const PluviometerVessel&, const PluviometerVessel&) = default;
};
