// The environment modifiers of View: fonts, colours (the accent included), text options, type size,
// appearance, redaction, enabled state, environment objects.
#include "platform/view/View.h"

namespace platform::view {

namespace {

class EnvironmentElement final : public ModifierElement {
  public:
    EnvironmentElement(std::shared_ptr<const Element> content, std::function<void(EnvironmentValues&)> change)
        : ModifierElement(std::move(content)), change_(std::move(change)) {}
    std::shared_ptr<const EnvironmentValues> environment(
        const std::shared_ptr<const EnvironmentValues>& inherited) const override {
        auto copy = std::make_shared<EnvironmentValues>(*inherited);
        change_(*copy);
        return copy;
    }
    std::string typeName() const override { return "Environment"; }
    // Lays out as its content does.
    bool laysOutLike(const Element&) const override { return true; }

  private:
    std::function<void(EnvironmentValues&)> change_;
};

}  // namespace

View View::environment(std::function<void(EnvironmentValues&)> change) const {
    return View(std::make_shared<EnvironmentElement>(element_, std::move(change)));
}
View View::font(const Font& f) const {
    return environment([f](EnvironmentValues& e) { e.font = f; });
}
View View::bold(bool active) const {
    return environment([active](EnvironmentValues& e) { e.bold = active; });
}
View View::fontWeight(FontWeight weight) const {
    return environment([weight](EnvironmentValues& e) { e.fontWeight = weight; });
}
View View::monospacedDigit() const {
    return environment([](EnvironmentValues& e) { e.font.monospacedDigits = true; });
}
View View::foregroundColor(const Color& color) const {
    return environment([color](EnvironmentValues& e) { e.foregroundStyle = color; });
}
View View::foregroundStyle(const ShapeStyle& style) const {
    return environment([style](EnvironmentValues& e) { e.foregroundStyle = style; });
}
View View::accentColor(const Color& color) const {
    return environment([color](EnvironmentValues& e) { e.accentColor = color; });
}
View View::lineLimit(std::optional<int> lines) const {
    return environment([lines](EnvironmentValues& e) { e.lineLimit = lines; });
}
View View::minimumScaleFactor(double factor) const {
    return environment([factor](EnvironmentValues& e) { e.minimumScaleFactor = factor; });
}
View View::multilineTextAlignment(TextAlignment alignment) const {
    return environment([alignment](EnvironmentValues& e) { e.multilineTextAlignment = alignment; });
}
View View::truncationMode(TruncationMode mode) const {
    return environment([mode](EnvironmentValues& e) { e.truncationMode = mode; });
}
View View::dynamicTypeSize(DynamicTypeSize size) const {
    return environment([size](EnvironmentValues& e) { e.dynamicTypeSize = size; });
}
View View::dynamicTypeSize(DynamicTypeSizeRange range) const {
    return environment([range](EnvironmentValues& e) { e.dynamicTypeSize = range.clamp(e.dynamicTypeSize); });
}
View View::preferredColorScheme(ColorScheme scheme) const {
    return environment([scheme](EnvironmentValues& e) { e.colorScheme = scheme; });
}
View View::redacted(RedactionReason) const {
    return redacted(true);
}
View View::redacted(bool placeholder) const {
    return environment([placeholder](EnvironmentValues& e) {
        e.redactedPlaceholder = e.redactedPlaceholder || placeholder;
    });
}
View View::unredacted() const {
    return environment([](EnvironmentValues& e) { e.redactedPlaceholder = false; });
}
View View::disabled(bool disabled) const {
    return environment([disabled](EnvironmentValues& e) { e.isEnabled = e.isEnabled && !disabled; });
}

}  // namespace platform::view
