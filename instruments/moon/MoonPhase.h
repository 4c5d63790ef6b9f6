#pragma once

#include <optional>
#include <string>
#include <string_view>

// The moon's phase and illumination as the moon card and page read them. A phase is the
// position in the lunar cycle, 0 (new moon) to 1 (the next new moon); the illumination is the
// lit share of the disc in percent, 0 to 100. Anything else is no reading.
namespace moon_phase {

// One of the eight phase keys, "weather_components_instruments_moon_phase_1" to "_8", in
// eighths of the cycle from 0 (lower bound in, upper bound out); 1 is the first phase again.
// None below 0, above 1 or for a number that is not finite.
std::optional<std::string> moonPhaseKey(double phase);

// The phase of a text, 0 to 1; none for an absent, unreadable or out-of-range text.
std::optional<double> phase(std::string_view text);
// The illumination of a text, 0 to 100; none otherwise ("-1" is the services' no data).
std::optional<double> illumination(std::string_view text);

// The localised name of a phase text (comment "WeatherView"); empty for no reading.
std::string phaseName(std::string_view text);
// The disc's value: the phase, or 0 (a new moon, the disc at rest) for no reading.
double discValue(std::string_view text);
// "<label> 56.8%", one decimal; "<label> -%" for no reading.
std::string illuminationText(std::string_view text);
// The illumination as the services wrote it, with "%": "45.3%"; "-%" for no reading.
std::string percentText(std::string_view text);

}  // namespace moon_phase
