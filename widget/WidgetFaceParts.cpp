/*
 * Supplies the building blocks the widget faces share. A face turns its record's authorisation and
 * error flag into a state, lets stateContent choose between its normal content and a state screen,
 * and puts the result into the common frame. The home-screen and lock-screen variants differ in
 * the screen function and the background they pass.
 */
#include "widget/WidgetFaceParts.h"

#include "platform/view/Views.h"
#include "platform/widgetkit/WidgetFace.h"
#include "widget/WidgetText.h"

using namespace platform::view;

// Each channel is shifted down, masked to 8 bits and scaled to 0..1. For 0x3B4B53 that is 59, 75
// and 83, or about 0.231, 0.294 and 0.325; bits above the lowest 24 are dropped.
Color UIColor(std::int64_t hex) {
    const double red = static_cast<double>((hex >> 16) & 0xFF) / 255.0;
    const double green = static_cast<double>((hex >> 8) & 0xFF) / 255.0;
    const double blue = static_cast<double>(hex & 0xFF) / 255.0;
    return Color::rgb(red, green, blue, 1.0);
}

View widgetBackground(View content, View background) {
    return platform::widgetkit::containerBackground(std::move(content), std::move(background));
}

FaceState faceState(std::int64_t is_location_authorized, std::int64_t is_network_error) {
    // Authorisation is tested before the error flag, so an unauthorised record with flag 1 shows
    // the location state, not the network one. makeAuthorizedRecord also passes 0 as authorisation
    // when the device position is wanted but unknown.
    if (is_location_authorized != 1) return FaceState::location;
    switch (is_network_error) {
        case 0:
            return FaceState::normal;
        case 1:
            return FaceState::network;
        case 2:
            return FaceState::provider;
        default:
            return FaceState::none;
    }
}

View faceFrame(View content, View background) {
    // The link is applied last, around content and background together.
    return platform::widgetkit::widgetURL(
        widgetBackground(ZStack(alignment::leading, {std::move(content)}), std::move(background)),
        kWidgetURL);
}

View slateBackground() {
    return Rectangle().fill(UIColor(kSlateBackground));
}

View lockScreenBackground() {
    return Rectangle().fill(Color::black());
}

namespace {

// Keeps the look of the state screens' texts in one place; the key selects the wording.
View stateText(const char* key, const Font& font, FontWeight weight, const Color& color) {
    return Text(localize(key, "Current Widget")).font(font).fontWeight(weight).foregroundColor(color);
}

}  // namespace

View homeScreenStateScreen(FaceState state) {
    switch (state) {
        case FaceState::location:
            return VStack(HorizontalAlignment::leading, 1,
                          {stateText("localization_services_not_active", Font::caption(), FontWeight::bold,
                                     Color::white()),
                           stateText("localization_services_not_active_description", Font::caption2(),
                                     FontWeight::medium, Color::gray())})
                .padding();
        case FaceState::network:
            return HStack({stateText("network_error", Font::caption(), FontWeight::bold, Color::white())})
                .padding();
        case FaceState::provider:
            return HStack({stateText("weather_provider_error", Font::caption(), FontWeight::bold,
                                     Color::white())})
                .padding();
        // Both states are listed rather than left to a default, which lets a compiler warn when a
        // new state is added without a case. They reach the empty view below.
        case FaceState::normal:
        case FaceState::none:
            break;
    }
    return EmptyView();
}

// Uses symbols instead of texts for the same three states, and has the signature stateContent
// expects, so it can be passed there in place of homeScreenStateScreen.
View lockScreenStatusSymbol(FaceState state) {
    switch (state) {
        case FaceState::location:
            return VStack({Image::systemName("location.slash.fill").font(Font::footnote())}).padding();
        case FaceState::network:
            return HStack(
                       {Image::systemName("antenna.radiowaves.left.and.right.slash").font(Font::footnote())})
                .padding();
        case FaceState::provider:
            return VStack({Image::systemName("exclamationmark.icloud.fill").font(Font::footnote())})
                .padding();
        case FaceState::normal:
        case FaceState::none:
            break;
    }
    return EmptyView();
}

// The caller builds the normal content beforehand whatever the state, while the screen function
// runs only for the other states. For the none state the two screen functions above give an empty
// view.
View stateContent(FaceState state, const View& normal, View (*screen)(FaceState)) {
    if (state == FaceState::normal) return normal;
    return screen(state);
}

std::string degreesText(std::int64_t value) {
    // No unit letter is added, so 12 gives "12°" whichever scale the value is in.
    return integerText(value) + "°";
}
