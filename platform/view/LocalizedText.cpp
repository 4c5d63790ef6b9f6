#include "platform/view/LocalizedText.h"

#include "platform/core/Localization.h"
#include "platform/core/StringFormat.h"

namespace platform::view {

std::string localizedText(std::string_view key) { return core::Localization::shared().string(key); }

// Numbers are written in the C locale whatever the process locale is (GTK sets
// it from the desktop, and an Italian desktop must still read "22.5").
std::string formatText(std::string_view format, const std::vector<FormatArgument>& arguments) {
    return core::formatString(format, arguments);
}

}  // namespace platform::view
