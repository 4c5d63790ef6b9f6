#include "tools/devserver/astro/MoonCalculator.h"

#include <cmath>

#include "tools/devserver/CivilTime.h"
#include "tools/devserver/astro/SunCalculator.h"

namespace devserver {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;

double sinDeg(double degrees) {
    return std::sin(degrees * kRad);
}
double cosDeg(double degrees) {
    return std::cos(degrees * kRad);
}

}  // namespace

MoonCalculator::Geocentric MoonCalculator::geocentric(double julianDay) {
    double d = julianDay - 2451545.0;
    double meanLongitude = 218.316 + 13.176396 * d;
    double anomaly = 134.963 + 13.064993 * d;
    double argument = 93.272 + 13.229350 * d;
    double elongation = 297.850 + 12.190749 * d;
    double sunAnomaly = 357.529 + 0.98560028 * d;

    double lon = meanLongitude + 6.289 * sinDeg(anomaly) + 1.274 * sinDeg(2 * elongation - anomaly) +
                 0.658 * sinDeg(2 * elongation) + 0.214 * sinDeg(2 * anomaly) - 0.186 * sinDeg(sunAnomaly) -
                 0.114 * sinDeg(2 * argument);
    double lat = 5.128 * sinDeg(argument) + 0.280 * sinDeg(anomaly + argument) +
                 0.277 * sinDeg(anomaly - argument) + 0.173 * sinDeg(2 * elongation - argument);
    double distance = 385001.0 - 20905.0 * cosDeg(anomaly) - 3699.0 * cosDeg(2 * elongation - anomaly) -
                      2956.0 * cosDeg(2 * elongation);

    double eps = (23.4397 - 0.00000036 * d) * kRad;
    double l = lon * kRad, b = lat * kRad;
    Geocentric g;
    g.rightAscension = std::atan2(std::sin(l) * std::cos(eps) - std::tan(b) * std::sin(eps), std::cos(l));
    g.declination = std::asin(std::sin(b) * std::cos(eps) + std::cos(b) * std::sin(eps) * std::sin(l));
    g.eclipticLongitude = l;
    g.distanceKm = distance;
    return g;
}

double MoonCalculator::altitude(double julianDay, double latitude, double longitude, double* azimuth) {
    Geocentric g = geocentric(julianDay);
    double d = julianDay - 2451545.0;
    double siderealDeg = 280.46061837 + 360.98564736629 * d + longitude;
    double hourAngle = siderealDeg * kRad - g.rightAscension;
    double phi = latitude * kRad;
    double sinAlt = std::sin(phi) * std::sin(g.declination) +
                    std::cos(phi) * std::cos(g.declination) * std::cos(hourAngle);
    double alt = std::asin(std::fmax(-1.0, std::fmin(1.0, sinAlt)));
    if (azimuth) {
        double fromSouth = std::atan2(std::sin(hourAngle), std::cos(hourAngle) * std::sin(phi) -
                                                               std::tan(g.declination) * std::cos(phi));
        *azimuth = std::fmod(fromSouth + 3 * kPi, 2 * kPi);
    }
    return alt;
}

MoonCalculator::State MoonCalculator::state(long long unixSeconds, double latitude, double longitude) {
    double jd = SunCalculator::julianDay(unixSeconds);
    Geocentric moon = geocentric(jd);
    SunCalculator::Equatorial sun = SunCalculator::equatorial(jd);

    State s;
    s.altitude = altitude(jd, latitude, longitude, &s.azimuth);
    s.distanceKm = moon.distanceKm;

    double cosElongation = std::sin(sun.declination) * std::sin(moon.declination) +
                           std::cos(sun.declination) * std::cos(moon.declination) *
                               std::cos(sun.rightAscension - moon.rightAscension);
    double elongation = std::acos(std::fmax(-1.0, std::fmin(1.0, cosElongation)));
    double phaseAngle = std::atan2(sun.distanceKm * std::sin(elongation),
                                   moon.distanceKm - sun.distanceKm * std::cos(elongation));
    s.fraction = (1.0 + std::cos(phaseAngle)) / 2.0;
    double cycle = std::fmod(moon.eclipticLongitude - sun.eclipticLongitude, 2 * kPi);
    if (cycle < 0) cycle += 2 * kPi;
    s.phase = cycle / (2 * kPi);
    s.angle = std::atan2(std::cos(sun.declination) * std::sin(sun.rightAscension - moon.rightAscension),
                         std::sin(sun.declination) * std::cos(moon.declination) -
                             std::cos(sun.declination) * std::sin(moon.declination) *
                                 std::cos(sun.rightAscension - moon.rightAscension));
    return s;
}

MoonCalculator::Day MoonCalculator::day(int year, int month, int dayOfMonth, double latitude,
                                        double longitude, double utcOffsetHours) {
    // Height above the rise-and-set altitude (parallax, semi-diameter and
    // refraction), sampled every ten minutes of the local day; each change of
    // sign is then narrowed down by halving.
    double jdStart =
        SunCalculator::julianDay(CivilTime::toUnix(year, month, dayOfMonth)) - utcOffsetHours / 24.0;
    auto height = [&](double hours) {
        double jd = jdStart + hours / 24.0;
        double parallax = std::asin(6378.14 / geocentric(jd).distanceKm);
        double threshold = 0.7275 * parallax - 0.5667 * kRad;
        return altitude(jd, latitude, longitude, nullptr) - threshold;
    };
    Day d;
    const int steps = 144;
    double previous = height(0);
    bool anyAbove = previous > 0;
    for (int i = 1; i <= steps; ++i) {
        double hours = 24.0 * i / steps;
        double current = height(hours);
        anyAbove = anyAbove || current > 0;
        if ((previous <= 0) != (current <= 0)) {
            double lo = hours - 24.0 / steps, hi = hours;
            bool rising = previous <= 0;
            for (int k = 0; k < 20; ++k) {
                double mid = (lo + hi) / 2;
                if ((height(mid) <= 0) == rising)
                    lo = mid;
                else
                    hi = mid;
            }
            double at = (lo + hi) / 2;
            if (rising && !d.rise) d.rise = at;
            if (!rising && !d.set) d.set = at;
        }
        previous = current;
    }
    if (!d.rise && !d.set) {
        d.alwaysUp = anyAbove;
        d.alwaysDown = !anyAbove;
    }
    return d;
}

std::string MoonCalculator::phaseName(double phase) {
    static const char* const names[] = {"New Moon",  "Waxing Crescent", "First Quarter", "Waxing Gibbous",
                                        "Full Moon", "Waning Gibbous",  "Last Quarter",  "Waning Crescent"};
    int index = static_cast<int>(std::floor(phase * 8.0 + 0.5)) % 8;
    return names[index < 0 ? index + 8 : index];
}

}  // namespace devserver
