#include "support/AppLanguage.h"

#include <cstdlib>

#include "platform/core/Localization.h"

namespace testing_support {

AppLanguage::AppLanguage(const std::string& language) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_TIME", "LC_MESSAGES", "LANG"}) {
        const char* old = std::getenv(name);
        saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        unsetenv(name);
    }
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("LANG", "C.UTF-8", 1);
    platform::core::Localization::shared().setLanguage(language);
}

AppLanguage::~AppLanguage() {
    platform::core::Localization::shared().setLanguage("");
    for (const auto& [name, value] : saved_) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
}

}  // namespace testing_support
