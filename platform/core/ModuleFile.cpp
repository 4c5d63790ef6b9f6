#include "platform/core/ModuleFile.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <vector>

// The program's own ELF header, which the linker places at the start of its first segment: the
// class, byte order and machine a module must share with it.
extern "C" const ElfW(Ehdr) __ehdr_start;

namespace platform::core {

namespace {

// Whether someone other than root and this user may have written the file or folder `info`
// describes: it is theirs, or its mode lets anyone write.
std::optional<std::string> untrusted(const struct stat& info, const std::string& what) {
    if (info.st_uid != 0 && info.st_uid != ::geteuid()) return what + " is owned by another user";
    if (info.st_mode & S_IWOTH) return what + " is writable by others";
    return std::nullopt;
}

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

// Reads `size` bytes at `offset` into `buffer`; false when the file ends first or cannot be read.
bool readAt(int fd, std::uint64_t offset, void* buffer, std::size_t size) {
    auto* bytes = static_cast<char*>(buffer);
    while (size > 0) {
        const ssize_t n = ::pread(fd, bytes, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
        offset += static_cast<std::uint64_t>(n);
    }
    return true;
}

// `count` records of type T at `offset`, or nothing when the file cannot give them.
template <typename T>
std::optional<std::vector<T>> readTable(int fd, std::uint64_t offset, std::uint64_t count) {
    std::vector<T> table(count);
    if (count > 0 && !readAt(fd, offset, table.data(), count * sizeof(T))) return std::nullopt;
    return table;
}

// The end of `count` records of `entrySize` bytes from `offset`, saturated so that a header that
// declares absurd sizes cannot wrap around.
std::uint64_t endOf(std::uint64_t offset, std::uint64_t count, std::uint64_t entrySize) {
    constexpr std::uint64_t kMax = UINT64_MAX;
    if (entrySize != 0 && count > kMax / entrySize) return kMax;
    const std::uint64_t length = count * entrySize;
    return offset > kMax - length ? kMax : offset + length;
}

std::string cutShort(std::uint64_t size, std::uint64_t declared) {
    return "is cut short: " + std::to_string(size) + " bytes of the " + std::to_string(declared) +
           " its ELF header declares";
}

// The checks on the contents of the regular file open as `fd`, `size` bytes long.
std::optional<std::string> elfRefusal(int fd, std::uint64_t size, const std::string& entry) {
    ElfW(Ehdr) header{};
    if (size < sizeof header || !readAt(fd, 0, &header, sizeof header) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return std::string("is not a shared object");
    if (header.e_ident[EI_CLASS] != __ehdr_start.e_ident[EI_CLASS] ||
        header.e_ident[EI_DATA] != __ehdr_start.e_ident[EI_DATA] || header.e_type != ET_DYN ||
        header.e_machine != __ehdr_start.e_machine)
        return std::string("is not a shared object for this machine");
    if ((header.e_phnum != 0 && header.e_phentsize != sizeof(ElfW(Phdr))) ||
        (header.e_shnum != 0 && header.e_shentsize != sizeof(ElfW(Shdr))))
        return std::string("has headers of an unknown size");

    // Every table and every piece of the file that the headers name must lie within it.
    std::uint64_t declared = std::max(endOf(header.e_phoff, header.e_phnum, sizeof(ElfW(Phdr))),
                                      endOf(header.e_shoff, header.e_shnum, sizeof(ElfW(Shdr))));
    if (declared > size) return cutShort(size, declared);
    auto segments = readTable<ElfW(Phdr)>(fd, header.e_phoff, header.e_phnum);
    auto sections = readTable<ElfW(Shdr)>(fd, header.e_shoff, header.e_shnum);
    if (!segments || !sections) return cutShort(size, declared);
    for (const auto& segment : *segments)
        declared = std::max(declared, endOf(segment.p_offset, 1, segment.p_filesz));
    for (const auto& section : *sections)
        if (section.sh_type != SHT_NOBITS)
            declared = std::max(declared, endOf(section.sh_offset, 1, section.sh_size));
    if (declared > size) return cutShort(size, declared);

    // The entry among the symbols it defines for others.
    for (const auto& section : *sections) {
        if (section.sh_type != SHT_DYNSYM || section.sh_link >= sections->size()) continue;
        const auto& names = (*sections)[section.sh_link];
        auto symbols = readTable<ElfW(Sym)>(fd, section.sh_offset, section.sh_size / sizeof(ElfW(Sym)));
        auto text = readTable<char>(fd, names.sh_offset, names.sh_size);
        if (!symbols || !text) return cutShort(size, declared);
        for (const auto& symbol : *symbols) {
            if (symbol.st_shndx == SHN_UNDEF || symbol.st_name >= text->size()) continue;
            const char* name = text->data() + symbol.st_name;
            const std::size_t room = text->size() - symbol.st_name;
            if (strnlen(name, room) == entry.size() && std::memcmp(name, entry.data(), entry.size()) == 0)
                return std::nullopt;
        }
    }
    return "does not define " + entry;
}

}  // namespace

std::optional<std::string> ModuleFile::refusal(const std::filesystem::path& file, const std::string& entry) {
    // The folder the file really lies in: a link's target is judged where it is.
    std::error_code error;
    const auto real = std::filesystem::canonical(file, error);
    if (error) return error.message();
    struct stat folder {};
    if (::stat(real.parent_path().c_str(), &folder) != 0) return std::string(std::strerror(errno));
    if (auto why = untrusted(folder, "its folder")) return why;

    // Only a regular file is opened at all: a FIFO would block the open, a device could act on it.
    struct stat named {};
    if (::stat(real.c_str(), &named) != 0) return std::string(std::strerror(errno));
    if (S_ISDIR(named.st_mode)) return std::string("is a folder");
    if (!S_ISREG(named.st_mode)) return std::string("is not a regular file");
    if (auto why = untrusted(named, "it")) return why;

    // Without blocking, should it have become a FIFO since; and it must still be that file.
    Descriptor fd(::open(real.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) return std::string(std::strerror(errno));
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0) return std::string(std::strerror(errno));
    if (opened.st_dev != named.st_dev || opened.st_ino != named.st_ino)
        return std::string("changed while checked");
    return elfRefusal(fd.get(), static_cast<std::uint64_t>(opened.st_size), entry);
}

}  // namespace platform::core
