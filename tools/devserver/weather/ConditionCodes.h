#pragma once

#include <string>

namespace devserver {

// What the sky is doing in one hour, before it is named by a code.
struct Sky {
    double cloud = 0;        // 0 ... 1
    double precipMm = 0;     // per hour
    double temperature = 0;  // degrees Celsius
    int humidity = 0;        // percent
    double windKph = 0;
    bool thunder = false;
    bool possibleRain = false;  // heavy clouds without rain yet
};

// Weatherstack's condition codes (113 ... 395) as the app's tables know them.
// WeatherAPI numbers the same conditions as code + 887.
class ConditionCodes {
  public:
    static int code(const Sky& sky);
    static std::string description(int code);  // "Partly cloudy", "Light rain", ...
    static bool isSnow(int code);
};

}  // namespace devserver
