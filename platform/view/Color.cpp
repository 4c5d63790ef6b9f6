#include "platform/view/Color.h"

namespace platform::view {

Color::Color(std::uint64_t hex, double alpha)
    : light_{((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0, alpha} {}

Color Color::rgb(double red, double green, double blue, double alpha) {
    Color c;
    c.light_ = {red, green, blue, alpha};
    return c;
}

Color Color::adaptive(const Color& light, const Color& dark) {
    Color c;
    c.light_ = light.light_;
    c.dark_ = std::make_shared<const Components>(dark.resolve(ColorScheme::dark));
    return c;
}

Color Color::clear() {
    return rgb(0, 0, 0, 0);
}
Color Color::black() {
    return rgb(0, 0, 0);
}
Color Color::white() {
    return rgb(1, 1, 1);
}
Color Color::gray() {
    return Color(0x8E8E93);
}
Color Color::red() {
    return Color(0xFF3B30);
}
Color Color::orange() {
    return Color(0xFF9500);
}
Color Color::yellow() {
    return Color(0xFFCC00);
}
Color Color::green() {
    return Color(0x34C759);
}
Color Color::mint() {
    return Color(0x00C7BE);
}
Color Color::teal() {
    return Color(0x30B0C7);
}
Color Color::cyan() {
    return Color(0x32ADE6);
}
Color Color::blue() {
    return Color(0x007AFF);
}
Color Color::indigo() {
    return Color(0x5856D6);
}
Color Color::purple() {
    return Color(0xAF52DE);
}
Color Color::pink() {
    return Color(0xFF2D55);
}
Color Color::brown() {
    return Color(0xA2845E);
}
Color Color::primary() {
    return adaptive(black(), white());
}
Color Color::secondary() {
    return adaptive(Color(0x3C3C43, 0.6), Color(0xEBEBF5, 0.6));
}

Color Color::opacity(double factor) const {
    Color c = *this;
    c.light_.alpha *= factor;
    if (dark_) {
        auto dark = *dark_;
        dark.alpha *= factor;
        c.dark_ = std::make_shared<const Components>(dark);
    }
    return c;
}

Color::Components Color::resolve(ColorScheme scheme) const {
    if (scheme == ColorScheme::dark && dark_) return *dark_;
    return light_;
}

bool operator==(const Color& a, const Color& b) {
    return a.resolve(ColorScheme::light) == b.resolve(ColorScheme::light) &&
           a.resolve(ColorScheme::dark) == b.resolve(ColorScheme::dark);
}

}  // namespace platform::view
