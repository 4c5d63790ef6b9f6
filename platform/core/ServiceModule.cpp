#include "platform/core/ServiceModule.h"

#include <gmodule.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <system_error>

#include "platform/core/Console.h"
#include "platform/core/ModuleFile.h"

#ifndef STRATOVANE_MODULE_BUILD_DIR
#define STRATOVANE_MODULE_BUILD_DIR ""
#endif
#ifndef STRATOVANE_MODULE_BUILD_TREE
#define STRATOVANE_MODULE_BUILD_TREE ""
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

// Whether `path` is `folder` or lies beneath it, links resolved.
bool isWithin(const std::filesystem::path& path, const std::filesystem::path& folder) {
    std::error_code error;
    const auto inner = std::filesystem::weakly_canonical(path, error);
    if (error) return false;
    const auto outer = std::filesystem::weakly_canonical(folder, error);
    if (error) return false;
    return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
}

}  // namespace

std::string ServiceModule::fileName(const std::string& name) {
    return "stratovane-" + name + ".so";
}

std::vector<std::filesystem::path> ServiceModule::searchPath() {
    return searchPath(programFolder());
}

std::vector<std::filesystem::path> ServiceModule::searchPath(const std::filesystem::path& program) {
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
    if (!program.empty()) {
        folders.push_back(program / "modules");
        folders.push_back((program / STRATOVANE_MODULE_FROM_PROGRAM).lexically_normal());
    }
    // The build tree's modules serve the build's own programs (the tests, the benchmarks), never an
    // installed one.
    if (*STRATOVANE_MODULE_BUILD_DIR && *STRATOVANE_MODULE_BUILD_TREE && !program.empty() &&
        isWithin(program, STRATOVANE_MODULE_BUILD_TREE))
        folders.emplace_back(STRATOVANE_MODULE_BUILD_DIR);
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
        std::filesystem::path loadedFrom;
        for (const auto& folder : searchPath()) {
            const auto file = folder / fileName(name);
            // Anything by that name is looked at, a link too, whether or not it leads anywhere.
            std::error_code error;
            if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) continue;
            // Nothing of the file runs before it is known to be the module, whole and trusted, and
            // the loader opens the very file that was checked, by its descriptor.
            ModuleFile checked = ModuleFile::open(file, symbolName);
            std::string why;
            if (checked.refusal()) {
                why = *checked.refusal();
            } else if ((entry.module = g_module_open(checked.loaderPath().c_str(), G_MODULE_BIND_LOCAL))) {
                // Its own symbols stay its own; the libraries it brings are loaded with it. Those
                // register types with GLib: it is never closed.
                g_module_make_resident(entry.module);
                checked.keepOpen();
                loadedFrom = file;
                break;
            } else {
                why = g_module_error();
            }
            // The loader's messages name the descriptor: the file's own name is said instead.
            const std::string byDescriptor = checked.loaderPath();
            if (const auto at = why.find(byDescriptor); at != std::string::npos)
                why.replace(at, byDescriptor.size(), file.string());
            if (why.rfind(file.string(), 0) != 0) why = file.string() + ": " + why;
            reasons += (reasons.empty() ? "" : "; ") + why;
        }
        if (!entry.module)
            Console::print("service module " + fileName(name) +
                           " not loaded: " + (reasons.empty() ? std::string("not found") : reasons));
        else if (!reasons.empty())
            Console::print("service module " + fileName(name) + " loaded from " + loadedFrom.string() +
                           ", passing over " + reasons);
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
