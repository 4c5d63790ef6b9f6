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
#include <utility>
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

// The folder that holds `path`, opened to be looked at: a descriptor, or -1.
int openFolder(const std::filesystem::path& path) {
    const auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

std::string errorText() {
    return std::strerror(errno);
}

std::string descriptorPath(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

// The checks on the file open as `fd`, named `name` in the folder open as `folder`.
std::optional<std::string> refusalOf(int fd, int folder, const std::string& name, const std::string& entry) {
    // Only a regular file is read at all: a device could act on the reads.
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) return errorText();
    if (S_ISDIR(opened.st_mode)) return std::string("is a folder");
    if (!S_ISREG(opened.st_mode)) return std::string("is not a regular file");
    if (auto why = untrusted(opened, "it")) return why;

    // A link is judged where it leads as well: the folder of the file that was opened.
    struct stat named {};
    if (::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) return errorText();
    if (S_ISLNK(named.st_mode)) {
        std::error_code error;
        const auto target = std::filesystem::read_symlink(descriptorPath(fd), error);
        if (error) return "cannot be followed to its file: " + error.message();
        struct stat targetFolder {};
        if (::stat(target.parent_path().c_str(), &targetFolder) != 0) return errorText();
        if (auto why = untrusted(targetFolder, "the folder it links into")) return why;
    }
    return elfRefusal(fd, static_cast<std::uint64_t>(opened.st_size), entry);
}

}  // namespace

ModuleFile ModuleFile::open(const std::filesystem::path& file, const std::string& entry) {
    // The folder the file is named in: whoever may write it may put anything under that name.
    const int folder = openFolder(file);
    if (folder < 0) return ModuleFile(-1, errorText());
    std::optional<std::string> refusal;
    int fd = -1;
    struct stat folderInfo {};
    if (::fstat(folder, &folderInfo) != 0) {
        refusal = errorText();
    } else if (auto why = untrusted(folderInfo, "its folder")) {
        refusal = why;
    } else {
        // Without blocking, should it be a FIFO; from here on only this descriptor is looked at.
        fd = ::openat(folder, file.filename().c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        refusal = fd < 0 ? std::optional(errorText()) : refusalOf(fd, folder, file.filename(), entry);
    }
    ::close(folder);
    return ModuleFile(fd, std::move(refusal));
}

ModuleFile::ModuleFile(int fd, std::optional<std::string> refusal) : fd_(fd), refusal_(std::move(refusal)) {}

ModuleFile::ModuleFile(ModuleFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), refusal_(std::move(other.refusal_)) {}

ModuleFile& ModuleFile::operator=(ModuleFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        refusal_ = std::move(other.refusal_);
    }
    return *this;
}

ModuleFile::~ModuleFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::string ModuleFile::loaderPath() const {
    return descriptorPath(fd_);
}

void ModuleFile::keepOpen() {
    fd_ = -1;
}

}  // namespace platform::core
