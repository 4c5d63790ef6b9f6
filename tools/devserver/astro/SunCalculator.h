#pragma once

#include <optional>

namespace devserver {

// The sun's place in the sky and the times of its daily events, from the
// NOAA solar equations (accurate to about a minute for years near 2000).
class SunCalculator {
  public:
    struct Position {
        double altitude = 0;  // radians above the horizon, refraction not applied
        double azimuth = 0;   // radians, from north through east
    };
    // Geocentric place on the sky, for the moon's phase.
    struct Equatorial {
        double rightAscension = 0, declination = 0;  // radians
        double eclipticLongitude = 0;                // radians
        double distanceKm = 0;
    };
    // Event times of one local day as hours after local midnight (they may
    // lie a little outside 0 ... 24 at extreme places); absent when the sun
    // does not reach the altitude that day.
    struct Day {
        double solarNoon = 0, nadir = 0;
        std::optional<double> sunrise, sunset;             // -0.833 degrees
        std::optional<double> sunriseEnd, sunsetStart;     // -0.3 degrees
        std::optional<double> dawn, dusk;                  // -6 degrees, civil
        std::optional<double> nauticalDawn, nauticalDusk;  // -12 degrees
        std::optional<double> nightEnd, night;             // -18 degrees, astronomical
        std::optional<double> goldenHourEnd, goldenHour;   // +6 degrees
    };

    static double julianDay(long long unixSeconds);
    static Equatorial equatorial(double julianDay);
    static Position position(long long unixSeconds, double latitude, double longitude);
    // `utcOffsetHours` is the place's clock; the day is its local calendar day.
    static Day day(int year, int month, int dayOfMonth, double latitude, double longitude,
                   double utcOffsetHours);

  private:
    struct Solar {
        double declination;     // radians
        double equationOfTime;  // minutes
    };
    static Solar solar(double julianDay);
    static std::optional<double> crossing(double julianMidnight, double latitude, double longitude,
                                          double altitudeDegrees, bool morning, double noonMinutes);
};

}  // namespace devserver
