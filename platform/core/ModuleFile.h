#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform::core {

// The checks a service module's file passes before the dynamic loader is let near it. Opening a
// shared object maps it and runs its constructors: a file cut short dies with SIGBUS inside the
// loader, a FIFO blocks the opener for ever, and another program's library runs its code before
// it could be refused. So the file is looked at first, read with plain reads only:
//   - who may have changed it: the file and its folder must be owned by root or by this user and
//     must not be writable by others (as the platform's loaders refuse untrusted plug-in folders);
//   - what it is: a regular file (not a FIFO, device or folder), a shared object for this
//     machine, as long as everything its ELF header declares (program and section headers,
//     segments, sections);
//   - whose it is: its table of dynamic symbols defines the module's entry `entry`.
//
//     if (auto why = ModuleFile::refusal(file, "stratovane_web_engine")) skip(*why);
class ModuleFile {
  public:
    // Why `file` must not be opened as a module with the entry `entry`, or nothing when it may.
    static std::optional<std::string> refusal(const std::filesystem::path& file, const std::string& entry);
};

}  // namespace platform::core
