#include "state/LocalizedString.h"

#include "platform/core/Bundle.h"
#include "platform/core/Localization.h"

std::string localizedString(std::string_view key, std::string_view /*comment*/) {
    return platform::core::Localization::shared().string(key);
}

namespace BundleText {

std::string shortVersionString() {
    return platform::core::Bundle::main().infoEntry("CFBundleShortVersionString").value_or("");
}

std::string buildVersionString() {
    return platform::core::Bundle::main().infoEntry("CFBundleVersion").value_or("");
}

std::string appVersionText() {
    std::string text;
    text += shortVersionString();
    text += "(";
    text += buildVersionString();
    text += ")";
    return text;
}

}  // namespace BundleText
