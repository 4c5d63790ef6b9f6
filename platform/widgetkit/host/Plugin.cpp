/*
 * Opens a plug-in's module, calls its entry function with the host's services and keeps the table
 * of functions it returns.
 */
#include "platform/widgetkit/host/Plugin.h"

#include <dlfcn.h>

#include "platform/core/Console.h"

namespace platform::widgetkit::host {

std::filesystem::path Plugin::resourceFolderOf(const std::filesystem::path& file) {
    // Only the last extension goes: "a/forecast.so" gives "a/forecast.resources".
    return file.parent_path() / (file.stem().string() + ".resources");
}

std::unique_ptr<Plugin> Plugin::load(const std::filesystem::path& file,
                                     const StratovaneHostServices* services) {
    // RTLD_NOW makes an unresolved function fail here rather than at its first call.
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = ::dlerror();
        core::consoleLog("widgets: cannot load ", file.string(), ": ", reason ? reason : "unknown error");
        return nullptr;
    }
    auto entry = reinterpret_cast<StratovanePluginEntry>(::dlsym(handle, STRATOVANE_PLUGIN_ENTRY_NAME));
    if (!entry) {
        core::consoleLog("widgets: ", file.string(), " is not a plug-in of version ",
                         std::to_string(STRATOVANE_PLUGIN_ABI_VERSION), "; not loaded");
        ::dlclose(handle);
        return nullptr;
    }
    const StratovanePluginFunctions* functions = entry(services);
    if (!functions || functions->abi_version != STRATOVANE_PLUGIN_ABI_VERSION) {
        core::consoleLog("widgets: ", file.string(), " refused this host's version ",
                         std::to_string(STRATOVANE_PLUGIN_ABI_VERSION), "; not loaded");
        return nullptr;  // its entry ran: it stays mapped
    }
    // The constructor is private, which rules out std::make_unique. Destroying a Plugin does not
    // close the module, so the function table stays valid for handles that outlive it.
    std::unique_ptr<Plugin> plugin(new Plugin());
    plugin->file_ = file;
    plugin->handle_ = handle;
    plugin->functions_ = functions;
    return plugin;
}

std::string Plugin::takeText(char* text) const {
    // Null gives an empty text. The copy comes first, as free_text() ends the life of the
    // original.
    if (!text) return {};
    std::string copy(text);
    functions_->free_text(text);
    return copy;
}

}  // namespace platform::widgetkit::host
