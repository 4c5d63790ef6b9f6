#pragma once

#include <optional>
#include <string_view>

#include "platform/view/Geometry.h"
#include "platform/widgetkit/PluginABI.h"

namespace platform::widgetkit {

// The families a widget can be placed in: two home-screen sizes and the lock screen's circle.
enum class WidgetFamily {
    systemSmall = STRATOVANE_FAMILY_SYSTEM_SMALL,
    systemMedium = STRATOVANE_FAMILY_SYSTEM_MEDIUM,
    accessoryCircular = STRATOVANE_FAMILY_ACCESSORY_CIRCULAR,
};

// The family with that number at the boundary; none for another number.
std::optional<WidgetFamily> widgetFamily(int raw);
// "systemSmall", "systemMedium", "accessoryCircular".
std::string_view widgetFamilyName(WidgetFamily family);
std::optional<WidgetFamily> widgetFamilyNamed(std::string_view name);
// The face's size in points: 158 x 158, 338 x 158, 72 x 72.
view::Size widgetFaceSize(WidgetFamily family);

// The environment value `widgetFamily`: the family the face is drawn for.
struct WidgetFamilyKey {
    using Value = WidgetFamily;
    static Value defaultValue() { return WidgetFamily::systemSmall; }
};

}  // namespace platform::widgetkit
