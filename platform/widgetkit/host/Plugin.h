#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/widgetkit/PluginABI.h"

namespace platform::widgetkit::host {

// One plug-in loaded into the host: dlopen(RTLD_NOW | RTLD_LOCAL), its entry function of this
// boundary's version called with the host's services. A module without that function (another
// version, or no plug-in at all) is refused with one console line. Plug-ins stay loaded until
// the process ends: their worker threads may still be finishing.
class Plugin {
  public:
    // The loaded plug-in, or null (after one console line). `services` must outlive it.
    static std::unique_ptr<Plugin> load(const std::filesystem::path& file,
                                        const StratovaneHostServices* services);

    const StratovanePluginFunctions& functions() const { return *functions_; }
    const std::filesystem::path& file() const { return file_; }
    // The resource folder beside the module: <module name>.resources.
    static std::filesystem::path resourceFolderOf(const std::filesystem::path& file);

    // Texts a plug-in returns, taken over and freed by its own allocator.
    std::string takeText(char* text) const;

  private:
    Plugin() = default;
    std::filesystem::path file_;
    void* handle_ = nullptr;
    const StratovanePluginFunctions* functions_ = nullptr;
};

}  // namespace platform::widgetkit::host
