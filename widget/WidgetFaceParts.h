#pragma once

#include <cstdint>
#include <string>

#include "platform/view/View.h"

// What the widget faces share: the colour initialiser, the container background, the face
// frame (layer stack, background, link), the state rule and the state screens.

inline constexpr const char* kWidgetURL = "com.quillmoss.Stratovane://load_widget";
inline constexpr std::int64_t kSlateBackground = 0x3B4B53;

// An opaque colour from the lowest 24 bits of `hex` (red, green, blue).
platform::view::Color UIColor(std::int64_t hex);

// The view with `background` as the widget's container background.
platform::view::View widgetBackground(platform::view::View content, platform::view::View background);

// The state a face shows, first match wins: not authorised (any value but 1), then the error
// flag 0, 1, 2; any other error value shows nothing.
enum class FaceState { location, normal, network, provider, none };
FaceState faceState(std::int64_t is_location_authorized, std::int64_t is_network_error);

// A face's frame: `content` in a leading layer stack on `background`, linked to the app.
platform::view::View faceFrame(platform::view::View content, platform::view::View background);
// The slate background of the home-screen faces, and the lock screen's black.
platform::view::View slateBackground();
platform::view::View lockScreenBackground();

// The home-screen faces' text screens, and the lock-screen faces' status symbols, for the
// location, network and provider states (nothing for the others).
platform::view::View homeScreenStateScreen(FaceState state);
platform::view::View lockScreenStatusSymbol(FaceState state);

// The content of `state`: `normal` for the normal state, else the state screen given.
platform::view::View stateContent(FaceState state, const platform::view::View& normal,
                                  platform::view::View (*screen)(FaceState));

// "12°": a whole number and the degree sign.
std::string degreesText(std::int64_t value);
