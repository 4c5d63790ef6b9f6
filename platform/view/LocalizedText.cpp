#include "platform/view/LocalizedText.h"

#include "platform/core/Localization.h"
#include "platform/core/StringFormat.h"

namespace platform::view {

std::string localizedText(std::string_view key) {
    const auto& localization = core::Localization::shared();
    return localization.hasKey(key) ? localization.string(key) : localization.platformString(key);
}

std::string platformText(std::string_view key) {
    return core::Localization::shared().platformString(key);
}

// Numbers are written in the C locale whatever the process locale is (GTK sets
// it from the desktop, and an Italian desktop must still read "22.5").
std::string formatText(std::string_view format, const std::vector<FormatArgument>& arguments) {
    return core::formatString(format, arguments);
}

}  // namespace platform::view
