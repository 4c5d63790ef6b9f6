#include "tools/devserver/weather/WeatherModel.h"

#include <algorithm>
#include <cmath>

#include "tools/devserver/CivilTime.h"
#include "tools/devserver/astro/SunCalculator.h"
#include "tools/devserver/tiles/Coastlines.h"
#include "tools/devserver/weather/ConditionCodes.h"
#include "tools/devserver/weather/PlaceDirectory.h"
#include "tools/devserver/weather/ValueNoise.h"

namespace devserver {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Noise channels: each weather quantity draws on its own seed.
enum Seed : std::uint64_t {
    kTemperature = 11,
    kCloud = 23,
    kCloudFast = 29,
    kRain = 31,
    kPressure = 41,
    kWind = 53,
    kWindDir = 59,
    kClimate = 61,
    kAir = 71,
    kAirFast = 73
};

double days(long long unixSeconds) {
    return unixSeconds / 86400.0;
}

// Weather systems drift eastwards at about 8 degrees of longitude a day.
double system(double lat, double lon, long long t, double scaleDeg, double scaleDays, Seed seed) {
    double d = days(t);
    return std::clamp(ValueNoise::onSphere(lat, lon - 8.0 * d, scaleDeg, d / scaleDays, seed), -1.0, 1.0);
}

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

int percent(double v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0, 100.0)));
}

double round1(double v) {
    return std::round(v * 10.0) / 10.0;
}

double dewpointFrom(double temperature, double humidity) {
    double g = std::log(std::max(humidity, 1.0) / 100.0) + 17.625 * temperature / (243.04 + temperature);
    return 243.04 * g / (17.625 - g);
}

double heatIndexOf(double t, double rh) {
    if (t < 27.0 || rh < 40.0) return t;
    double f = t * 9.0 / 5.0 + 32.0;
    double hi = -42.379 + 2.04901523 * f + 10.14333127 * rh - 0.22475541 * f * rh - 0.00683783 * f * f -
                0.05481717 * rh * rh + 0.00122874 * f * f * rh + 0.00085282 * f * rh * rh -
                0.00000199 * f * f * rh * rh;
    return (hi - 32.0) * 5.0 / 9.0;
}

double windChillOf(double t, double v) {
    if (t > 10.0 || v <= 4.8) return t;
    double p = std::pow(v, 0.16);
    return 13.12 + 0.6215 * t - 11.37 * p + 0.3965 * t * p;
}

// Mean temperature of the season at the place, before the weather of the
// day: warm tropics, cold poles (the south colder), and wider seasons inland.
double climate(double lat, double lon, long long t, double inland) {
    CivilDate date = CivilTime::fromUnix(t);
    int doy = CivilTime::dayOfYear(date.year, date.month, date.day);
    double yearPhase = 2 * kPi * (doy + (date.hour / 24.0) - 20.0) / 365.25;
    double annualMean = 27.0 - 0.0055 * lat * lat;
    if (lat < -55.0) annualMean -= 0.012 * (lat + 55.0) * (lat + 55.0);
    annualMean += 1.5 * ValueNoise::onSphere(lat, lon, 15.0, 0.0, kClimate);
    double amplitude = std::min(0.25 * std::fabs(lat), 16.0) * (0.3 + 0.8 * inland);
    double north = lat >= 0 ? 1.0 : -1.0;
    return annualMean - north * amplitude * std::cos(yearPhase);
}

}  // namespace

double WeatherModel::cloudiness(double lat, double lon, long long t) {
    double slow = system(lat, lon, t, 9.0, 2.2, kCloud);
    double fast = system(lat, lon, t, 2.5, 0.35, kCloudFast);
    double tropicalBand = 0.12 * std::cos(lat * kPi / 180.0 * 6.0);  // wetter tropics and mid-latitudes
    return clamp01(0.5 + 0.75 * slow + 0.25 * fast + tropicalBand);
}

double WeatherModel::rainPotential(double lat, double lon, long long t) {
    double rain = system(lat, lon, t, 3.0, 0.25, kRain);
    return cloudiness(lat, lon, t) - 0.72 + 0.35 * rain;
}

std::string WeatherModel::compassPoint(int degrees) {
    static const char* const points[] = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                         "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};
    int index = static_cast<int>(std::lround(((degrees % 360) + 360) % 360 / 22.5)) % 16;
    return points[index];
}

HourWeather WeatherModel::hour(double lat, double lon, long long t) {
    HourWeather h;
    h.unixSeconds = t;
    double cloud = cloudiness(lat, lon, t);
    double potential = rainPotential(lat, lon, t);

    SunCalculator::Position sun = SunCalculator::position(t, lat, lon);
    double sunHeight = std::sin(sun.altitude);
    h.isDay = sun.altitude > -0.833 * kPi / 180.0;

    // Daily cycle: warmest about three hours after solar noon, damped by
    // clouds and by the sea.
    double inland = Coastlines::landShare(lon, lat);
    double solarHour = std::fmod(((t % 86400) + 86400) % 86400 / 3600.0 + lon / 15.0 + 48.0, 24.0);
    double diurnal =
        (2.5 + 4.5 * (1.0 - cloud)) * (0.45 + 0.55 * inland) * std::cos(2 * kPi * (solarHour - 15.0) / 24.0);
    double anomaly = 5.0 * system(lat, lon, t, 10.0, 3.0, kTemperature);
    double temperature = climate(lat, lon, t, inland) + anomaly + diurnal;

    double humidity =
        std::clamp(52.0 + 38.0 * cloud - 2.2 * diurnal + (potential > 0 ? 12.0 : 0.0), 12.0, 100.0);
    double pressureSwing =
        -0.75 * system(lat, lon, t, 9.0, 2.2, kCloud) + 0.45 * system(lat, lon, t, 14.0, 3.5, kPressure);
    double pressure = std::round(1013.0 + 17.0 * pressureSwing);
    double wind = std::max(
        0.0, 7.0 + 16.0 * (0.5 + 0.5 * system(lat, lon, t, 6.0, 1.2, kWind)) + 0.6 * (1013.0 - pressure));
    int degree = static_cast<int>(std::lround(
                     std::fmod(540.0 + 200.0 * system(lat, lon, t, 12.0, 2.5, kWindDir), 360.0))) %
                 360;

    double precip = potential > 0 ? round1(9.0 * potential * potential + 0.1) : 0.0;
    bool thunder = precip >= 2.0 && temperature > 17.0;

    Sky sky;
    sky.cloud = cloud;
    sky.precipMm = precip;
    sky.temperature = temperature;
    sky.humidity = percent(humidity);
    sky.windKph = wind;
    sky.thunder = thunder;
    sky.possibleRain = cloud > 0.75 && potential > -0.06;
    h.weatherCode = ConditionCodes::code(sky);

    h.temperature = std::round(temperature);
    h.humidity = percent(humidity);
    h.dewpoint = std::round(dewpointFrom(temperature, humidity));
    h.heatindex = std::round(heatIndexOf(temperature, humidity));
    h.windchill = std::round(windChillOf(temperature, wind));
    h.feelslike = temperature >= 27.0 ? h.heatindex : h.windchill;
    h.pressure = pressure;
    h.windSpeed = std::round(wind);
    h.windGust = std::round(wind * 1.45 + 3.0);
    h.windDegree = degree;
    h.windDir = compassPoint(degree);
    h.precip = precip;
    h.snowCm = ConditionCodes::isSnow(h.weatherCode) ? round1(precip) : 0.0;
    h.cloudcover = percent(cloud * 100.0);
    h.uvIndex = sunHeight > 0
                    ? static_cast<int>(std::lround(12.5 * std::pow(sunHeight, 2.4) * (1.0 - 0.7 * cloud)))
                    : 0;
    if (h.weatherCode == 248 || h.weatherCode == 260)
        h.visibility = 0.5;
    else if (h.weatherCode == 143)
        h.visibility = 4;
    else if (precip >= 2.5)
        h.visibility = 5;
    else if (precip > 0)
        h.visibility = 8;
    else
        h.visibility = 10;

    int rainChance = percent((potential + 0.3) * 160.0);
    bool cold = temperature < 0.5;
    h.chanceofrain = cold ? 0 : rainChance;
    h.chanceofsnow = cold ? rainChance : 0;
    h.chanceofthunder = temperature > 17.0 ? percent((potential + 0.05) * 150.0) : 0;
    h.chanceoffog = percent((humidity - 86.0) * 7.0);
    h.chanceoffrost = percent((2.0 - temperature) * 30.0);
    h.chanceofhightemp = percent((temperature - 25.0) * 12.0);
    h.chanceofovercast = percent((cloud - 0.55) * 240.0);
    h.chanceofremdry = 100 - rainChance;
    h.chanceofsunshine = percent((0.75 - cloud) * 150.0);
    h.chanceofwindy = percent((wind - 20.0) * 5.0);
    return h;
}

DayWeather WeatherModel::day(double lat, double lon, int year, int month, int dayOfMonth,
                             double utcOffsetHours) {
    DayWeather d;
    long long midnight = CivilTime::toUnix(year, month, dayOfMonth) - std::llround(utcOffsetHours * 3600.0);
    double sum = 0;
    d.mintemp = 1e9;
    d.maxtemp = -1e9;
    for (int i = 0; i < 24; ++i) {
        HourWeather h = hour(lat, lon, midnight + i * 3600LL);
        sum += h.temperature;
        d.mintemp = std::min(d.mintemp, h.temperature);
        d.maxtemp = std::max(d.maxtemp, h.temperature);
        d.uvIndex = std::max(d.uvIndex, h.uvIndex);
        d.totalsnow += h.snowCm;
        if (SunCalculator::position(midnight + i * 3600LL + 1800, lat, lon).altitude > 0)
            d.sunhour += 1.0 - h.cloudcover / 100.0;
        d.hours.push_back(std::move(h));
    }
    d.avgtemp = std::round(sum / 24.0);
    d.sunhour = round1(d.sunhour);
    d.totalsnow = round1(d.totalsnow);
    return d;
}

HourWeather WeatherModel::atPlace(const ResolvedPlace& place, long long t) {
    // The start of the local hour: the hours of a forecast day run from local midnight, which
    // lies off the UTC hour where the offset has a fraction (5.5, 5.75).
    const long long offset = std::llround(place.utcOffset * 3600.0);
    const long long local = t + offset;
    const long long hourStart = local - ((local % 3600) + 3600) % 3600 - offset;
    HourWeather h = hour(place.skyLat, place.skyLon, hourStart);
    h.unixSeconds = t;
    h.isDay = SunCalculator::position(t, place.lat, place.lon).altitude > -0.833 * kPi / 180.0;
    return h;
}

DayWeather WeatherModel::dayAtPlace(const ResolvedPlace& place, int year, int month, int dayOfMonth) {
    return day(place.skyLat, place.skyLon, year, month, dayOfMonth, place.utcOffset);
}

int WeatherModel::epaIndex(double pm) {
    if (pm <= 12.0) return 1;
    if (pm <= 35.4) return 2;
    if (pm <= 55.4) return 3;
    if (pm <= 150.4) return 4;
    if (pm <= 250.4) return 5;
    return 6;
}

int WeatherModel::defraIndex(double pm) {
    static const double upper[] = {11, 23, 35, 41, 47, 53, 58, 64, 70};
    for (int i = 0; i < 9; ++i)
        if (pm <= upper[i]) return i + 1;
    return 10;
}

AirQuality WeatherModel::air(double lat, double lon, long long t) {
    double nearest = 1e9;
    for (const City& city : PlaceDirectory::cities())
        nearest = std::min(nearest, PlaceDirectory::distanceKm(lat, lon, city.lat, city.lon));
    double urban = nearest < 60.0 ? 1.0 : nearest < 300.0 ? 0.5 : 0.2;
    double d = days(t);
    auto n = [&](std::uint64_t channel) {
        return 0.5 +
               0.4 * std::clamp(ValueNoise::onSphere(lat, lon, 4.0, d / 1.5, kAir + channel), -1.0, 1.0) +
               0.1 * std::clamp(ValueNoise::onSphere(lat, lon, 1.0, d * 4.0, kAirFast + channel), -1.0, 1.0);
    };
    double stagnant = 1.0 - clamp01(cloudiness(lat, lon, t) * 0.3 + 0.2);  // clear, calm days hold smog
    AirQuality a;
    a.co = round1(150.0 + 450.0 * urban * n(1));
    a.no2 = round1(2.0 + 55.0 * urban * n(2));
    a.o3 = round1(25.0 + 90.0 * n(3) * (0.6 + 0.4 * stagnant));
    a.so2 = round1(0.5 + 20.0 * urban * n(4));
    a.pm2_5 = round1(2.0 + 70.0 * urban * std::pow(n(5), 2.0) * (0.5 + stagnant));
    a.pm10 = round1(a.pm2_5 * 1.4 + 2.0 + 10.0 * n(6));
    a.usEpaIndex = epaIndex(a.pm2_5);
    a.gbDefraIndex = defraIndex(a.pm2_5);
    return a;
}

}  // namespace devserver
