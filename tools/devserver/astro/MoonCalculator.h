#pragma once

#include <optional>
#include <string>

namespace devserver {

// The moon's place, distance, phase and daily rise and set, from a short
// series of the main lunar perturbations (good to a few minutes of time).
class MoonCalculator {
  public:
    struct State {
        double altitude = 0, azimuth = 0;  // radians, azimuth from north through east
        double distanceKm = 0;
        double fraction = 0;  // illuminated part of the disc, 0 ... 1
        double phase = 0;     // 0 new, 0.25 first quarter, 0.5 full, 0.75 last quarter
        double angle = 0;     // position angle of the bright limb, radians
    };
    struct Day {
        std::optional<double> rise, set;  // hours after local midnight
        bool alwaysUp = false, alwaysDown = false;
    };

    static State state(long long unixSeconds, double latitude, double longitude);
    static Day day(int year, int month, int dayOfMonth, double latitude, double longitude,
                   double utcOffsetHours);
    static std::string phaseName(double phase);  // "New Moon", "Waxing Crescent", ...

  private:
    struct Geocentric {
        double rightAscension, declination, eclipticLongitude, distanceKm;
    };
    static Geocentric geocentric(double julianDay);
    static double altitude(double julianDay, double latitude, double longitude, double* azimuth);
};

}  // namespace devserver
