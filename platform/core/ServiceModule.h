#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform::core {

// A service plug-in: a shared module that holds the code needing one heavy library (the web
// engine, the media framework, the location and keyring clients), opened through GModule the
// first time the service is used, so that the program starts without loading that library.
//
// The module "stratovane-<name>.so" is looked for in, in turn: the folders of
// STRATOVANE_MODULE_PATH (colon-separated), "modules" beside the program, the installed folder
// (<libdir>/stratovane/modules) as seen from the program's own folder (an install that was
// moved), the build tree's modules folder (for the build's own programs only), and the installed
// folder where it was installed. A file found there is opened only when it passes ModuleFile's
// checks (whole, trusted, defining the entry asked for); one that does not is passed over, with
// the reason in the console line, and the search goes on; the loader is given the very file that
// was checked. A module stays loaded once opened.
//
//     if (const WebEngine* web = core::ServiceModule::service<WebEngine>("webkit", "stratovane_web_engine"))
//     ...
class ServiceModule {
  public:
    // The entry `symbol` of the module `name`, or nullptr when the module or the symbol is not
    // there or the module does not load (the reason is printed once per module). The first symbol
    // asked for is the one the module's file must define to be opened.
    static void* symbol(const std::string& name, const std::string& symbol);

    template <typename Function>
    static Function entry(const std::string& name, const std::string& symbolName) {
        return reinterpret_cast<Function>(symbol(name, symbolName));
    }

    // The one object of type `Service` that the module's entry (`const Service* entry()`) hands
    // out, asked for on the first call and kept; null when the module or its entry is missing.
    template <typename Service>
    static const Service* service(const std::string& name, const std::string& symbolName) {
        static const Service* const loaded = [&] {
            auto make = entry<const Service* (*)()>(name, symbolName);
            return make ? make() : nullptr;
        }();
        return loaded;
    }

    // Whether the module was opened by this process (it never is before first use).
    static bool isLoaded(const std::string& name);
    // The folders looked in, in order.
    static std::vector<std::filesystem::path> searchPath();
    // The folders a program in the folder `program` looks in.
    static std::vector<std::filesystem::path> searchPath(const std::filesystem::path& program);
    // The file name of the module `name`.
    static std::string fileName(const std::string& name);
};

}  // namespace platform::core
