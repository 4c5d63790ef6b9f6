#include "ui/popups/ZephrinPopupKind.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string zephrinTypeName(const ZephrinPopupType& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Drop generic arguments, then every enclosing namespace or type.
    if (const auto angle = name.find('<'); angle != std::string::npos) name.erase(angle);
    if (const auto colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}
