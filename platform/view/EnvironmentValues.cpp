#include "platform/view/EnvironmentValues.h"

namespace platform::view {

bool operator==(const EnvironmentValues& a, const EnvironmentValues& b) {
    return a.font == b.font && a.bold == b.bold && a.fontWeight == b.fontWeight &&
           a.foregroundStyle == b.foregroundStyle && a.colorScheme == b.colorScheme &&
           a.dynamicTypeSize == b.dynamicTypeSize && a.lineLimit == b.lineLimit &&
           a.minimumScaleFactor == b.minimumScaleFactor &&
           a.multilineTextAlignment == b.multilineTextAlignment && a.truncationMode == b.truncationMode &&
           a.redactedPlaceholder == b.redactedPlaceholder && a.isEnabled == b.isEnabled &&
           a.horizontalSizeClass == b.horizontalSizeClass && a.verticalSizeClass == b.verticalSizeClass &&
           a.objects_ == b.objects_ && a.values_ == b.values_;
}

Font EnvironmentValues::resolvedFont() const {
    Font f = font;
    if (fontWeight) f.weight = *fontWeight;
    if (bold) f.weight = FontWeight::bold;
    return f;
}

Color::Components EnvironmentValues::foregroundColor() const {
    const auto& value = foregroundStyle.value();
    if (const auto* c = std::get_if<Color>(&value)) return c->resolve(colorScheme);
    if (const auto* h = std::get_if<HierarchicalStyle>(&value)) {
        static constexpr double kLevels[] = {1.0, 0.6, 0.3, 0.18};
        auto base = Color::primary().resolve(colorScheme);
        base.alpha *= kLevels[h->level < 0 ? 0 : h->level > 3 ? 3 : h->level];
        return base;
    }
    // A gradient as foreground: its first stop stands for it where one colour is needed.
    auto firstStop = [&](const Gradient& g) {
        return g.stops.empty() ? Color::primary().resolve(colorScheme)
                               : g.stops.front().color.resolve(colorScheme);
    };
    if (const auto* g = std::get_if<LinearGradient>(&value)) return firstStop(g->gradient);
    if (const auto* g = std::get_if<RadialGradient>(&value)) return firstStop(g->gradient);
    return firstStop(std::get<AngularGradient>(value).gradient);
}

}  // namespace platform::view
