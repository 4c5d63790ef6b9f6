#include "platform/core/ModuleFile.h"

#include <elf.h>
#include <fcntl.h>
#include <grp.h>
#include <link.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

// The program's own ELF header, which the linker places at the start of its first segment: the
// class, byte order and machine a module must share with it.
extern "C" const ElfW(Ehdr) __ehdr_start;

namespace platform::core {

namespace {

std::string descriptorPath(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

// The accounts and the groups are listed through one position the whole process shares.
std::mutex gUserDatabase;

// An entry of the user database read by `read` into a buffer grown until it fits: the error
// `read` gives, 0 when the entry was read.
template <typename Read>
int readEntry(std::vector<char>& buffer, Read read) {
    constexpr std::size_t kLargest = std::size_t{1} << 20;
    for (;;) {
        const int error = read(buffer.data(), buffer.size());
        if (error != ERANGE || buffer.size() >= kLargest) return error;
        buffer.resize(buffer.size() * 2);
    }
}

// Whether the group `gid` is the own group of the account `owner` and of no one else, as the user
// database lists them now: the owner's primary group, no other account's, and naming no other
// account among its members, as the private group each account is given on many systems (and a
// umask of 002 lets write what the account makes). Anything the database cannot say answers no.
bool isOwnersAlone(uid_t owner, gid_t gid) {
    std::lock_guard lock(gUserDatabase);
    std::vector<char> buffer(4096);
    std::vector<std::string> ownerNames;
    bool ownersOwn = false;
    bool othersToo = false;
    int error = 0;
    ::setpwent();
    for (;;) {
        passwd entry{};
        passwd* account = nullptr;
        error = readEntry(
            buffer, [&](char* at, std::size_t size) { return ::getpwent_r(&entry, at, size, &account); });
        if (error != 0 || !account) break;
        if (account->pw_uid == owner) {
            ownerNames.emplace_back(account->pw_name);
            ownersOwn = ownersOwn || account->pw_gid == gid;
        } else if (account->pw_gid == gid) {
            othersToo = true;
        }
    }
    ::endpwent();
    if ((error != 0 && error != ENOENT) || !ownersOwn || othersToo) return false;

    group entry{};
    group* found = nullptr;
    if (readEntry(buffer, [&](char* at, std::size_t size) {
            return ::getgrgid_r(gid, &entry, at, size, &found);
        }) != 0)
        return false;
    for (char** member = found ? found->gr_mem : nullptr; member && *member; ++member)
        if (std::find(ownerNames.begin(), ownerNames.end(), *member) == ownerNames.end()) return false;
    return true;
}

// Whether the file or folder open as `fd` has an access list beyond its mode. Its group's bits
// are then that list's mask, the most it grants any user or group it names besides the owner.
bool hasAccessList(int fd) {
    if (::getxattr(descriptorPath(fd).c_str(), "system.posix_acl_access", nullptr, 0) >= 0) return true;
    return errno != ENODATA && errno != EOPNOTSUPP;
}

// Why someone other than root and this user may have written the file or folder open as `fd`,
// which `info` describes: it is theirs, or its mode lets anyone write, or its group, unless that
// group is its owner's own and no one else's and no access list names others.
std::optional<std::string> untrusted(int fd, const struct stat& info) {
    if (info.st_uid != 0 && info.st_uid != ::geteuid()) return std::string("owned by another user");
    if (info.st_mode & S_IWOTH) return std::string("writable by others");
    if ((info.st_mode & S_IWGRP) && (hasAccessList(fd) || !isOwnersAlone(info.st_uid, info.st_gid)))
        return std::string("writable by its group");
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

// A link is followed for no more steps than the kernel takes for one path.
constexpr int kMaxLinks = 40;

// A descriptor, closed when it is let go.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            if (fd_ >= 0) ::close(fd_);
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }

    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    explicit operator bool() const { return fd_ >= 0; }

  private:
    int fd_;
};

std::string errorText(int error = errno) {
    return std::strerror(error);
}

// A folder's name as the lines show it: without "." and "..", and without a slash at the end.
std::string shown(const std::filesystem::path& folder) {
    auto name = folder.lexically_normal();
    if (!name.has_filename() && name.has_relative_path()) name = name.parent_path();
    return name.string();
}

// The target of the link `name` in the folder open as `folder` (with "" the link open as
// `folder` itself), or nothing, with errno saying why.
std::optional<std::string> readLink(int folder, const char* name) {
    char target[PATH_MAX];
    const ssize_t length = ::readlinkat(folder, name, target, sizeof target);
    if (length < 0) return std::nullopt;
    if (static_cast<std::size_t>(length) == sizeof target) {
        errno = ENAMETOOLONG;
        return std::nullopt;
    }
    return std::string(target, static_cast<std::size_t>(length));
}

// The names a link's `target` walks through, put in front of those still to walk. A target that
// ends in a slash names a folder, as the walk's last name "." does.
void putInFront(std::deque<std::string>& rest, const std::string& target) {
    std::vector<std::string> names;
    for (std::size_t from = 0; from < target.size();) {
        const std::size_t slash = std::min(target.find('/', from), target.size());
        if (slash > from) names.push_back(target.substr(from, slash - from));
        from = slash + 1;
    }
    if (target.back() == '/') names.emplace_back(".");
    rest.insert(rest.begin(), names.begin(), names.end());
}

// A folder the walk stands in, checked, with the names it was reached by.
struct Folder {
    Descriptor fd;
    std::filesystem::path name;
};

// The folder `at` as the lines name it: where it lies as it is looked at, which the names it was
// reached by need not say (a ".." leads above wherever the folder before lies, and another process
// may have moved it meanwhile), or by those names should the system not say.
std::string nameOf(const Folder& at) {
    const auto lies = readLink(AT_FDCWD, descriptorPath(at.fd.get()).c_str());
    if (lies && !lies->empty() && lies->front() == '/') return *lies;
    return shown(at.name);
}

// What a walk comes to: the file, open for reading, or why it was not opened.
struct Walked {
    Descriptor file;
    std::optional<std::string> refusal;
};

Walked refused(std::string why) {
    return Walked{Descriptor(), std::move(why)};
}

Walked cannotFollow(int error) {
    return refused("cannot be followed to its file: " + errorText(error));
}

// Opens `name` in the checked folder `start`. A link is followed one step at a time from the
// descriptor of the folder it sits in (from the root when its target is absolute): each name of
// its target is opened without following it, in the folder before, and each folder passed
// through is checked on its descriptor before anything is looked up in it; a link met on the way
// is read and followed alike, from its own folder. No folder is ever found again by its name, so
// the file opened at the end lies in the folders that were checked, whatever is renamed meanwhile.
Walked openThroughLinks(Folder start, const std::string& name) {
    Folder folder = std::move(start);
    std::deque<std::string> rest{name};
    int links = 0;

    const auto checked = [](const Folder& at) -> std::optional<Walked> {
        struct stat info {};
        if (::fstat(at.fd.get(), &info) != 0) return cannotFollow(errno);
        if (auto why = untrusted(at.fd.get(), info))
            return refused("it links through a folder " + *why + ": " + nameOf(at));
        return std::nullopt;
    };
    // Goes on along the link's `target`, read in the folder the walk stands in.
    const auto follow = [&](const std::string& target) -> std::optional<Walked> {
        if (++links > kMaxLinks) return cannotFollow(ELOOP);
        if (target.empty()) return cannotFollow(ENOENT);
        if (target.front() == '/') {
            Descriptor root(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
            if (!root) return cannotFollow(errno);
            folder = {std::move(root), "/"};
            if (auto stop = checked(folder)) return stop;
        }
        putInFront(rest, target);
        return std::nullopt;
    };

    while (!rest.empty()) {
        const std::string step = std::move(rest.front());
        rest.pop_front();
        if (rest.empty()) {
            // The last name: the file itself, opened without blocking, should it be a FIFO.
            Descriptor file(::openat(folder.fd.get(), step.c_str(),
                                     O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
            if (file) return Walked{std::move(file), std::nullopt};
            if (errno != ELOOP) return links == 0 ? refused(errorText()) : cannotFollow(errno);
            // A link, read where it sits; should it have been put back as a file since, it is
            // opened again.
            const auto target = readLink(folder.fd.get(), step.c_str());
            if (!target && errno == EINVAL) {
                rest.push_front(step);
                if (++links > kMaxLinks) return cannotFollow(ELOOP);
                continue;
            }
            if (!target) return cannotFollow(errno);
            if (auto stop = follow(*target)) return std::move(*stop);
            continue;
        }
        // A folder on the way, or a link that leads to one.
        Descriptor next(::openat(folder.fd.get(), step.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat info {};
        if (!next || ::fstat(next.get(), &info) != 0) return cannotFollow(errno);
        if (S_ISLNK(info.st_mode)) {
            const auto target = readLink(next.get(), "");
            if (!target) return cannotFollow(errno);
            if (auto stop = follow(*target)) return std::move(*stop);
            continue;
        }
        if (!S_ISDIR(info.st_mode)) return cannotFollow(ENOTDIR);
        folder = {std::move(next), folder.name / step};
        if (auto stop = checked(folder)) return std::move(*stop);
    }
    return cannotFollow(ENOENT);
}

// The checks on the file open as `fd`.
std::optional<std::string> refusalOf(int fd, const std::string& entry) {
    // Only a regular file is read at all: a device could act on the reads.
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) return errorText();
    if (S_ISDIR(opened.st_mode)) return std::string("is a folder");
    if (!S_ISREG(opened.st_mode)) return std::string("is not a regular file");
    if (auto why = untrusted(fd, opened)) return "it is " + *why;
    return elfRefusal(fd, static_cast<std::uint64_t>(opened.st_size), entry);
}

}  // namespace

ModuleFile ModuleFile::open(const std::filesystem::path& file, const std::string& entry) {
    // The folder the file is named in: whoever may write it may put anything under that name.
    Folder folder{Descriptor(), file.has_parent_path() ? file.parent_path() : std::filesystem::path(".")};
    folder.fd = Descriptor(::open(folder.name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.fd) return ModuleFile(-1, errorText());
    struct stat folderInfo {};
    if (::fstat(folder.fd.get(), &folderInfo) != 0) return ModuleFile(-1, errorText());
    if (auto why = untrusted(folder.fd.get(), folderInfo)) return ModuleFile(-1, "its folder is " + *why);

    // From here on only descriptors are looked at.
    Walked walked = openThroughLinks(std::move(folder), file.filename());
    if (walked.refusal) return ModuleFile(-1, std::move(walked.refusal));
    auto refusal = refusalOf(walked.file.get(), entry);
    return ModuleFile(walked.file.release(), std::move(refusal));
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
