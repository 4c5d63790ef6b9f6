#pragma once

#include <nlohmann/json.hpp>

#include "tools/devserver/CivilTime.h"
#include "tools/devserver/Router.h"

namespace devserver {

// The backend's sun-and-moon operations:
//   GET /api/1_6/astro/index.php?date=D1,D2&q=lat,lon;lat,lon&length=2
//       -> [{"astro": {...}}, ...], one element per place of q, in q order
//   GET /api/1_6/astro/days.php?date=D&q=lat,lon&days=10
//       -> [{"date": "yyyy-MM-dd HH:mm:ss", ...}, ...], one element per day
// Dates are "yyyy-MM-dd HH:mm" on the place's clock. Event times are "HH:mm"
// on that clock, "-1" for an event that does not happen that day; numbers
// are JSON strings, the two moon flags whole numbers.
class AstroService {
  public:
    void registerRoutes(Router& router);

    Response index(const Request& request) const;
    Response days(const Request& request) const;

    // The event fields of one place at one local date and time.
    static nlohmann::ordered_json astro(double lat, double lon, const CivilDate& localDate);
};

}  // namespace devserver
