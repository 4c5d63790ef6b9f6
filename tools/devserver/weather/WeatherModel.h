#pragma once

#include <string>
#include <vector>

namespace devserver {

struct ResolvedPlace;

// The synthetic weather of one hour at one place.
struct HourWeather {
    long long unixSeconds = 0;
    double temperature = 0, feelslike = 0, dewpoint = 0, heatindex = 0, windchill = 0;  // degrees Celsius
    int humidity = 0;                                                                   // percent
    double pressure = 0;                                                                // millibar
    double windSpeed = 0, windGust = 0;                                                 // km/h
    int windDegree = 0;
    std::string windDir;  // "N", "NNE", ...
    double precip = 0;    // millimetres in the hour
    double snowCm = 0;
    int cloudcover = 0;      // percent
    double visibility = 10;  // kilometres
    int uvIndex = 0;
    int weatherCode = 113;
    bool isDay = false;
    int chanceofrain = 0, chanceofsnow = 0, chanceofthunder = 0, chanceoffog = 0, chanceoffrost = 0,
        chanceofhightemp = 0, chanceofovercast = 0, chanceofremdry = 0, chanceofsunshine = 0,
        chanceofwindy = 0;
};

// One local calendar day: 24 hours from local midnight and the day's figures.
struct DayWeather {
    std::vector<HourWeather> hours;
    double mintemp = 0, maxtemp = 0, avgtemp = 0;
    double sunhour = 0, totalsnow = 0;
    int uvIndex = 0;
};

struct AirQuality {
    double co = 0, no2 = 0, o3 = 0, so2 = 0, pm2_5 = 0, pm10 = 0;  // micrograms per cubic metre
    int usEpaIndex = 1, gbDefraIndex = 1;
};

// Plausible weather that depends only on (latitude, longitude, time): a
// climate by latitude and season, travelling weather systems from smooth
// noise, a daily temperature cycle, and the condition that follows from
// clouds, rain and temperature.
class WeatherModel {
  public:
    static HourWeather hour(double lat, double lon, long long unixSeconds);
    static DayWeather day(double lat, double lon, int year, int month, int dayOfMonth, double utcOffsetHours);
    // The weather the services report for a resolved place (PlaceDirectory): the sky of its
    // point (`skyLat`, `skyLon`) in the place's local hour that holds the moment, so that the
    // current conditions of every service and the forecast's hour of that moment are one
    // weather. `isDay` stays that of the moment itself.
    static HourWeather atPlace(const ResolvedPlace& place, long long unixSeconds);
    static DayWeather dayAtPlace(const ResolvedPlace& place, int year, int month, int dayOfMonth);
    static AirQuality air(double lat, double lon, long long unixSeconds);
    // Fields for the tiles, cheaper than a whole hour.
    static double cloudiness(double lat, double lon, long long unixSeconds);     // 0 ... 1
    static double rainPotential(double lat, double lon, long long unixSeconds);  // > 0: it rains
    static std::string compassPoint(int degrees);                                // 16 points
    static int epaIndex(double pm2_5);
    static int defraIndex(double pm2_5);
};

}  // namespace devserver
