#pragma once

#include <optional>
#include <string>

namespace devserver {

// The devserver's notion of now, in Unix seconds: the system clock, or the
// time fixed with --now so that replies are the same from run to run.
class ServerClock {
  public:
    static long long now();
    static void fix(long long unixSeconds);
    // "2024-06-21T12:00:00Z" (also without seconds or the Z) as Unix seconds.
    static std::optional<long long> parseIso(const std::string& text);
};

}  // namespace devserver
