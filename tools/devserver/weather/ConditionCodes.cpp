#include "tools/devserver/weather/ConditionCodes.h"

#include <map>

namespace devserver {

int ConditionCodes::code(const Sky& s) {
    bool snow = s.temperature < 0.0;
    bool sleet = !snow && s.temperature < 1.5;
    if (s.precipMm > 0.0) {
        if (s.thunder) return snow ? (s.precipMm < 1.0 ? 392 : 395) : (s.precipMm < 1.0 ? 386 : 389);
        if (snow) {
            if (s.windKph > 45 && s.precipMm >= 1.0) return 230;
            if (s.precipMm < 0.3) return 323;
            if (s.precipMm < 1.0) return 326;
            if (s.precipMm < 2.5) return 332;
            return 338;
        }
        if (sleet) return s.precipMm < 1.0 ? 317 : 320;
        if (s.precipMm < 0.2) return 266;
        if (s.precipMm < 0.5) return 296;
        if (s.precipMm < 1.0) return 353;
        if (s.precipMm < 2.5) return 302;
        if (s.precipMm < 6.0) return 308;
        return 359;
    }
    if (s.humidity >= 97 && s.windKph < 10) return s.temperature < 0 ? 260 : 248;
    if (s.humidity >= 93 && s.windKph < 14) return 143;
    if (s.possibleRain) return snow ? 179 : (sleet ? 182 : 176);
    if (s.cloud < 0.2) return 113;
    if (s.cloud < 0.45) return 116;
    if (s.cloud < 0.75) return 119;
    return 122;
}

std::string ConditionCodes::description(int code) {
    static const std::map<int, std::string> names = {
        {113, "Sunny"},
        {116, "Partly cloudy"},
        {119, "Cloudy"},
        {122, "Overcast"},
        {143, "Mist"},
        {176, "Patchy rain possible"},
        {179, "Patchy snow possible"},
        {182, "Patchy sleet possible"},
        {185, "Patchy freezing drizzle possible"},
        {200, "Thundery outbreaks possible"},
        {227, "Blowing snow"},
        {230, "Blizzard"},
        {248, "Fog"},
        {260, "Freezing fog"},
        {263, "Patchy light drizzle"},
        {266, "Light drizzle"},
        {281, "Freezing drizzle"},
        {284, "Heavy freezing drizzle"},
        {293, "Patchy light rain"},
        {296, "Light rain"},
        {299, "Moderate rain at times"},
        {302, "Moderate rain"},
        {305, "Heavy rain at times"},
        {308, "Heavy rain"},
        {311, "Light freezing rain"},
        {314, "Moderate or heavy freezing rain"},
        {317, "Light sleet"},
        {320, "Moderate or heavy sleet"},
        {323, "Patchy light snow"},
        {326, "Light snow"},
        {329, "Patchy moderate snow"},
        {332, "Moderate snow"},
        {335, "Patchy heavy snow"},
        {338, "Heavy snow"},
        {350, "Ice pellets"},
        {353, "Light rain shower"},
        {356, "Moderate or heavy rain shower"},
        {359, "Torrential rain shower"},
        {362, "Light sleet showers"},
        {365, "Moderate or heavy sleet showers"},
        {368, "Light snow showers"},
        {371, "Moderate or heavy snow showers"},
        {374, "Light showers of ice pellets"},
        {377, "Moderate or heavy showers of ice pellets"},
        {386, "Patchy light rain with thunder"},
        {389, "Moderate or heavy rain with thunder"},
        {392, "Patchy light snow with thunder"},
        {395, "Moderate or heavy snow with thunder"},
    };
    auto it = names.find(code);
    return it == names.end() ? "Unknown" : it->second;
}

bool ConditionCodes::isSnow(int code) {
    switch (code) {
        case 179:
        case 227:
        case 230:
        case 323:
        case 326:
        case 329:
        case 332:
        case 335:
        case 338:
        case 368:
        case 371:
        case 392:
        case 395:
            return true;
        default:
            return false;
    }
}

}  // namespace devserver
