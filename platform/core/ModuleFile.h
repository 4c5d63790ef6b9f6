#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform::core {

// A service module's file, opened and checked before the dynamic loader is let near it. Opening a
// shared object maps it and runs its constructors: a file cut short dies with SIGBUS inside the
// loader, a FIFO blocks the opener for ever, and another program's library runs its code before
// it could be refused. So the file is opened once, looked at through that descriptor with plain
// reads only, and handed to the loader by the same descriptor (`loaderPath`), so that nothing can
// be put in its place between the checks and the open:
//   - who may have changed it: the file, the folder it is named in and, for a link, every folder
//     the link passes through (for each link of a chain) must be owned by root or by this user and
//     must not be writable by others (as the platform's loaders refuse untrusted plug-in folders),
//     nor by its group, unless that group is its owner's own and no one else's in the user
//     database (the owner's primary group, no other account's, naming no other member) and no
//     access list names anyone else. A link is followed one name at a time from the descriptor of
//     the folder before, each folder checked on its own descriptor, so the file opened at the end
//     is the one whose folders were checked, whatever is renamed meanwhile; a chain of more than
//     40 links is not followed. A folder refused is named where it lies as it is looked at;
//   - what it is: a regular file (not a FIFO, device or folder), a shared object for this
//     machine, as long as everything its ELF header declares (program and section headers,
//     segments, sections);
//   - whose it is: its table of dynamic symbols defines the module's entry `entry`.
//
//     ModuleFile file = ModuleFile::open(folder / name, "stratovane_web_engine");
//     if (file.refusal()) skip(*file.refusal());
//     else load(file.loaderPath());
class ModuleFile {
  public:
    // Opens `file`, following a link through checked folders only, and checks what was opened.
    static ModuleFile open(const std::filesystem::path& file, const std::string& entry);

    ModuleFile(ModuleFile&& other) noexcept;
    ModuleFile& operator=(ModuleFile&& other) noexcept;
    ModuleFile(const ModuleFile&) = delete;
    ModuleFile& operator=(const ModuleFile&) = delete;
    ~ModuleFile();

    // Why the file must not be opened as a module, or nothing when it may.
    const std::optional<std::string>& refusal() const { return refusal_; }
    // The name by which the dynamic loader opens the very file that was checked: its descriptor
    // under /proc/self/fd. Valid while this object holds the descriptor.
    std::string loaderPath() const;
    // Leaves the descriptor open for the rest of the process: a module once loaded stays loaded, and
    // its descriptor's number, which is the module's name to the loader, is then never reused.
    void keepOpen();

  private:
    ModuleFile(int fd, std::optional<std::string> refusal);

    int fd_ = -1;
    std::optional<std::string> refusal_;
};

}  // namespace platform::core
