#pragma once

#include <cmath>

namespace platform::map {

// A cubic timing curve from (0, 0) to (1, 1) through the control points (x1, y1) and (x2, y2).
class UnitBezier {
  public:
    UnitBezier(double x1, double y1, double x2, double y2)
        : cx_(3 * x1),
          bx_(3 * (x2 - x1) - 3 * x1),
          ax_(1 - 3 * x1 - (3 * (x2 - x1) - 3 * x1)),
          cy_(3 * y1),
          by_(3 * (y2 - y1) - 3 * y1),
          ay_(1 - 3 * y1 - (3 * (y2 - y1) - 3 * y1)) {}

    // The curve's y where its x is `x` (0...1).
    double solve(double x) const {
        if (x <= 0) return 0;
        if (x >= 1) return 1;
        double t = x;
        for (int i = 0; i < 8; ++i) {  // Newton
            const double error = sampleX(t) - x;
            if (std::fabs(error) < 1e-7) return sampleY(t);
            const double slope = (3 * ax_ * t + 2 * bx_) * t + cx_;
            if (std::fabs(slope) < 1e-6) break;
            t -= error / slope;
        }
        double lo = 0, hi = 1;  // bisection where Newton stalls
        t = x;
        while (hi - lo > 1e-7) {
            if (sampleX(t) < x)
                lo = t;
            else
                hi = t;
            t = (lo + hi) / 2;
        }
        return sampleY(t);
    }

  private:
    double sampleX(double t) const { return ((ax_ * t + bx_) * t + cx_) * t; }
    double sampleY(double t) const { return ((ay_ * t + by_) * t + cy_) * t; }
    double cx_, bx_, ax_, cy_, by_, ay_;
};

}  // namespace platform::map
