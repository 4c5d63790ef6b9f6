#include "tools/devserver/astro/SunCalculator.h"

#include <cmath>

#include "tools/devserver/CivilTime.h"

namespace devserver {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;

double wrapDegrees(double degrees) {
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0 ? degrees + 360.0 : degrees;
}

struct SolarTerms {
    double meanLongitude, meanAnomaly, eccentricity, apparentLongitude, obliquity, trueAnomaly;
};

SolarTerms terms(double julianDay) {
    double t = (julianDay - 2451545.0) / 36525.0;
    SolarTerms s{};
    s.meanLongitude = wrapDegrees(280.46646 + t * (36000.76983 + t * 0.0003032));
    s.meanAnomaly = 357.52911 + t * (35999.05029 - 0.0001537 * t);
    s.eccentricity = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
    double m = s.meanAnomaly * kRad;
    double center = std::sin(m) * (1.914602 - t * (0.004817 + 0.000014 * t)) +
                    std::sin(2 * m) * (0.019993 - 0.000101 * t) + std::sin(3 * m) * 0.000289;
    double trueLongitude = s.meanLongitude + center;
    s.trueAnomaly = s.meanAnomaly + center;
    double omega = (125.04 - 1934.136 * t) * kRad;
    s.apparentLongitude = trueLongitude - 0.00569 - 0.00478 * std::sin(omega);
    double meanObliquity =
        23.0 + (26.0 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60.0) / 60.0;
    s.obliquity = meanObliquity + 0.00256 * std::cos(omega);
    return s;
}

}  // namespace

double SunCalculator::julianDay(long long unixSeconds) {
    return unixSeconds / 86400.0 + 2440587.5;
}

SunCalculator::Solar SunCalculator::solar(double julianDay) {
    SolarTerms s = terms(julianDay);
    double eps = s.obliquity * kRad;
    double lambda = s.apparentLongitude * kRad;
    double declination = std::asin(std::sin(eps) * std::sin(lambda));
    double y = std::tan(eps / 2) * std::tan(eps / 2);
    double l0 = s.meanLongitude * kRad;
    double m = s.meanAnomaly * kRad;
    double e = s.eccentricity;
    double eot = y * std::sin(2 * l0) - 2 * e * std::sin(m) + 4 * e * y * std::sin(m) * std::cos(2 * l0) -
                 0.5 * y * y * std::sin(4 * l0) - 1.25 * e * e * std::sin(2 * m);
    return {declination, 4.0 * eot / kRad};
}

SunCalculator::Equatorial SunCalculator::equatorial(double julianDay) {
    SolarTerms s = terms(julianDay);
    double eps = s.obliquity * kRad;
    double lambda = s.apparentLongitude * kRad;
    Equatorial q;
    q.rightAscension = std::atan2(std::cos(eps) * std::sin(lambda), std::cos(lambda));
    q.declination = std::asin(std::sin(eps) * std::sin(lambda));
    q.eclipticLongitude = lambda;
    double e = s.eccentricity;
    double radius = 1.000001018 * (1 - e * e) / (1 + e * std::cos(s.trueAnomaly * kRad));
    q.distanceKm = radius * 149597870.7;
    return q;
}

SunCalculator::Position SunCalculator::position(long long unixSeconds, double latitude, double longitude) {
    double jd = julianDay(unixSeconds);
    Solar s = solar(jd);
    double utcMinutes = static_cast<double>(((unixSeconds % 86400) + 86400) % 86400) / 60.0;
    double trueSolarMinutes = utcMinutes + s.equationOfTime + 4.0 * longitude;
    double hourAngle = (trueSolarMinutes / 4.0 - 180.0) * kRad;
    double phi = latitude * kRad;
    double sinAlt = std::sin(phi) * std::sin(s.declination) +
                    std::cos(phi) * std::cos(s.declination) * std::cos(hourAngle);
    Position p;
    p.altitude = std::asin(std::fmax(-1.0, std::fmin(1.0, sinAlt)));
    double fromSouth = std::atan2(
        std::sin(hourAngle), std::cos(hourAngle) * std::sin(phi) - std::tan(s.declination) * std::cos(phi));
    p.azimuth = std::fmod(fromSouth + kPi + 2 * kPi, 2 * kPi);
    return p;
}

std::optional<double> SunCalculator::crossing(double julianMidnight, double latitude, double longitude,
                                              double altitudeDegrees, bool morning, double noonMinutes) {
    double phi = latitude * kRad;
    double minutes = noonMinutes;
    // Refine: the declination and the equation of time at the event itself.
    for (int i = 0; i < 3; ++i) {
        Solar s = solar(julianMidnight + minutes / 1440.0);
        double cosH = (std::sin(altitudeDegrees * kRad) - std::sin(phi) * std::sin(s.declination)) /
                      (std::cos(phi) * std::cos(s.declination));
        if (cosH < -1.0 || cosH > 1.0) return std::nullopt;
        double hourAngle = std::acos(cosH) / kRad;
        minutes = 720.0 - 4.0 * (longitude + (morning ? hourAngle : -hourAngle)) - s.equationOfTime;
    }
    return minutes;
}

SunCalculator::Day SunCalculator::day(int year, int month, int dayOfMonth, double latitude, double longitude,
                                      double utcOffsetHours) {
    double jdMidnight = julianDay(CivilTime::toUnix(year, month, dayOfMonth));
    double noon = 720.0 - 4.0 * longitude;
    for (int i = 0; i < 3; ++i)
        noon = 720.0 - 4.0 * longitude - solar(jdMidnight + noon / 1440.0).equationOfTime;

    auto local = [&](std::optional<double> utcMinutes) -> std::optional<double> {
        if (!utcMinutes) return std::nullopt;
        return *utcMinutes / 60.0 + utcOffsetHours;
    };
    auto pair = [&](double altitude, std::optional<double>& rise, std::optional<double>& set) {
        rise = local(crossing(jdMidnight, latitude, longitude, altitude, true, noon));
        set = local(crossing(jdMidnight, latitude, longitude, altitude, false, noon));
    };
    Day d;
    d.solarNoon = noon / 60.0 + utcOffsetHours;
    d.nadir = d.solarNoon - 12.0;
    pair(-0.833, d.sunrise, d.sunset);
    pair(-0.3, d.sunriseEnd, d.sunsetStart);
    pair(-6.0, d.dawn, d.dusk);
    pair(-12.0, d.nauticalDawn, d.nauticalDusk);
    pair(-18.0, d.nightEnd, d.night);
    pair(6.0, d.goldenHourEnd, d.goldenHour);
    return d;
}

}  // namespace devserver
