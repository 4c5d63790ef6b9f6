/*
 * Translates widget families between the boundary's numbers, the names kept on disk and the sizes
 * of their faces. A new family needs a case in each switch and a place in the list of
 * widgetFamilyNamed().
 */
#include "platform/widgetkit/WidgetFamily.h"

namespace platform::widgetkit {

std::optional<WidgetFamily> widgetFamily(int raw) {
    switch (raw) {
        case STRATOVANE_FAMILY_SYSTEM_SMALL:
            return WidgetFamily::systemSmall;
        case STRATOVANE_FAMILY_SYSTEM_MEDIUM:
            return WidgetFamily::systemMedium;
        case STRATOVANE_FAMILY_ACCESSORY_CIRCULAR:
            return WidgetFamily::accessoryCircular;
        default:
            return std::nullopt;
    }
}

std::string_view widgetFamilyName(WidgetFamily family) {
    switch (family) {
        case WidgetFamily::systemSmall:
            return "systemSmall";
        case WidgetFamily::systemMedium:
            return "systemMedium";
        case WidgetFamily::accessoryCircular:
            return "accessoryCircular";
    }
    // Reached only by a value outside the enumeration, which is treated as the small family, as in
    // widgetFaceSize().
    return "systemSmall";
}

// Compares with the names widgetFamilyName() gives, so the two stay inverse: "systemMedium" gives
// systemMedium, "medium" gives none.
std::optional<WidgetFamily> widgetFamilyNamed(std::string_view name) {
    for (WidgetFamily family :
         {WidgetFamily::systemSmall, WidgetFamily::systemMedium, WidgetFamily::accessoryCircular})
        if (widgetFamilyName(family) == name) return family;
    return std::nullopt;
}

view::Size widgetFaceSize(WidgetFamily family) {
    switch (family) {
        case WidgetFamily::systemSmall:
            return {158, 158};
        case WidgetFamily::systemMedium:
            return {338, 158};
        case WidgetFamily::accessoryCircular:
            return {72, 72};
    }
    return {158, 158};
}

}  // namespace platform::widgetkit
