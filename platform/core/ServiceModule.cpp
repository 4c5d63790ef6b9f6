#include "platform/core/ServiceModule.h"

#include <gmodule.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <system_error>

#include "platform/core/Console.h"

#ifndef STRATOVANE_MODULE_BUILD_DIR
#define STRATOVANE_MODULE_BUILD_DIR ""
#endif
#ifndef STRATOVANE_MODULE_INSTALL_DIR
#define STRATOVANE_MODULE_INSTALL_DIR ""
#endif
#ifndef STRATOVANE_MODULE_FROM_PROGRAM
#define STRATOVANE_MODULE_FROM_PROGRAM "../lib/stratovane/modules"
#endif

namespace platform::core {

namespace {

struct Opened {
    GModule* module = nullptr;  // null: looked for and not loaded
};

std::mutex gMutex;

std::map<std::string, Opened>& opened() {
    static std::map<std::string, Opened> modules;
    return modules;
}

std::filesystem::path programFolder() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program.parent_path();
}

}  // namespace

std::string ServiceModule::fileName(const std::string& name) {
    return "stratovane-" + name + ".so";
}

std::vector<std::filesystem::path> ServiceModule::searchPath() {
    std::vector<std::filesystem::path> folders;
    if (const char* list = std::getenv("STRATOVANE_MODULE_PATH")) {
        std::string rest = list;
        for (std::size_t colon; !rest.empty();
             rest = colon == std::string::npos ? "" : rest.substr(colon + 1)) {
            colon = rest.find(':');
            const std::string folder = rest.substr(0, colon);
            if (!folder.empty()) folders.emplace_back(folder);
        }
    }
    const auto program = programFolder();
    if (!program.empty()) {
        folders.push_back(program / "modules");
        folders.push_back((program / STRATOVANE_MODULE_FROM_PROGRAM).lexically_normal());
    }
    if (*STRATOVANE_MODULE_BUILD_DIR) folders.emplace_back(STRATOVANE_MODULE_BUILD_DIR);
    if (*STRATOVANE_MODULE_INSTALL_DIR) folders.emplace_back(STRATOVANE_MODULE_INSTALL_DIR);
    return folders;
}

bool ServiceModule::isLoaded(const std::string& name) {
    std::lock_guard lock(gMutex);
    auto found = opened().find(name);
    return found != opened().end() && found->second.module;
}

void* ServiceModule::symbol(const std::string& name, const std::string& symbolName) {
    std::lock_guard lock(gMutex);
    auto [at, fresh] = opened().try_emplace(name);
    Opened& entry = at->second;
    if (fresh) {
        std::string reasons;
        for (const auto& folder : searchPath()) {
            const auto file = folder / fileName(name);
            std::error_code error;
            if (!std::filesystem::exists(file, error)) continue;
            // Its own symbols stay its own; the libraries it brings are loaded with it.
            entry.module = g_module_open(file.c_str(), G_MODULE_BIND_LOCAL);
            if (entry.module) {
                // The libraries behind it register types with GLib: it is never closed.
                g_module_make_resident(entry.module);
                break;
            }
            reasons += std::string(reasons.empty() ? "" : "; ") + g_module_error();
        }
        if (!entry.module)
            Console::print("service module " + fileName(name) +
                           " not loaded: " + (reasons.empty() ? std::string("not found") : reasons));
    }
    if (!entry.module) return nullptr;
    gpointer address = nullptr;
    if (!g_module_symbol(entry.module, symbolName.c_str(), &address) || !address) {
        Console::print("service module " + fileName(name) + " has no " + symbolName);
        return nullptr;
    }
    return address;
}

}  // namespace platform::core
