#include <dlfcn.h>
#include <endian.h>
#include <fcntl.h>
#include <glib.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <pwd.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/ServiceModule.h"
#include "support/TempHome.h"

using platform::core::Console;
using platform::core::ServiceModule;

namespace {

// The lines of `capture` that name `fragment`.
std::size_t linesNaming(const Console::Capture& capture, const std::string& fragment) {
    std::size_t count = 0;
    for (const auto& line : capture.lines())
        if (line.find(fragment) != std::string::npos) ++count;
    return count;
}

}  // namespace

TEST(ServiceModuleTest, AMissingModuleGivesNoEntryAndOneLineNamingIt) {
    Console::Capture console;
    EXPECT_EQ(ServiceModule::symbol("no-such-service", "stratovane_entry"), nullptr);
    EXPECT_EQ(ServiceModule::symbol("no-such-service", "stratovane_entry"), nullptr);
    EXPECT_FALSE(ServiceModule::isLoaded("no-such-service"));
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_NE(console.lines()[0].find("stratovane-no-such-service.so not loaded: not found"),
              std::string::npos)
        << console.lines()[0];
}

TEST(ServiceModuleTest, TheBuiltModulesAreFoundAndOpenedOnlyWhenFirstAsked) {
    // Nothing in this program has used the keychain: its module is not open yet.
    EXPECT_FALSE(ServiceModule::isLoaded("secret"));
    EXPECT_NE(ServiceModule::symbol("secret", "stratovane_secret_store"), nullptr);
    EXPECT_TRUE(ServiceModule::isLoaded("secret"));

    Console::Capture console;
    EXPECT_EQ(ServiceModule::symbol("secret", "stratovane_no_such_entry"), nullptr);
    EXPECT_EQ(linesNaming(console, "stratovane-secret.so has no stratovane_no_such_entry"), 1u);
}

TEST(ServiceModuleTest, TheFoldersOfTheEnvironmentComeFirstAndABrokenModuleSaysWhy) {
    testing_support::TempHome home;
    const auto folder = home.path() / "modules";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "stratovane-broken.so") << "not a shared object";
    setenv("STRATOVANE_MODULE_PATH", (std::string("/nowhere:") + folder.string()).c_str(), 1);
    const auto path = ServiceModule::searchPath();
    ASSERT_GE(path.size(), 3u);
    EXPECT_EQ(path[0], "/nowhere");
    EXPECT_EQ(path[1], folder);

    Console::Capture console;
    EXPECT_EQ(ServiceModule::symbol("broken", "stratovane_entry"), nullptr);
    unsetenv("STRATOVANE_MODULE_PATH");
    EXPECT_FALSE(ServiceModule::isLoaded("broken"));
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_NE(console.lines()[0].find("stratovane-broken.so not loaded: "), std::string::npos);
    EXPECT_NE(console.lines()[0].find((folder / "stratovane-broken.so").string()), std::string::npos)
        << console.lines()[0];
}

namespace {

// The five services, each with the entry its module defines.
struct Service {
    const char* name;
    const char* entry;
};
constexpr Service kServices[] = {
    {"webkit", "stratovane_web_engine"},        {"gstreamer", "stratovane_prefer_single_threaded_decoding"},
    {"secret", "stratovane_secret_store"},      {"geoclue", "stratovane_geoclue"},
    {"geocode", "stratovane_nominatim_client"},
};

std::filesystem::path builtModule(const Service& service) {
    return std::filesystem::path(STRATOVANE_BINARY_DIR) / "modules" / ServiceModule::fileName(service.name);
}

// A file in the way of a service's module: `make` puts it at `file` (the module's name in
// `folder`, a folder of this user's that only it may write), `reason` is what the refusal says.
struct Obstacle {
    const char* what;
    std::function<void(const std::filesystem::path& folder, const std::filesystem::path& file,
                       const Service& service)>
        make;
    const char* reason;
    bool needsRoot = false;  // to give a file to another user
    bool isLibrary = false;  // a real shared object, which the loader would have opened
};

void copyOf(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}

void cutTo(const std::filesystem::path& file, std::uintmax_t size) {
    std::filesystem::resize_file(file, size);
}

constexpr uid_t kNobody = 65534;
// rwxrwxr-x: what a umask of 002 makes of a folder.
constexpr auto kGroupWritable = std::filesystem::perms::owner_all | std::filesystem::perms::group_all |
                                std::filesystem::perms::others_read | std::filesystem::perms::others_exec;

const std::vector<Obstacle>& obstacles() {
    namespace fs = std::filesystem;
    using Path = const fs::path&;
    static const std::vector<Obstacle> list = {
        {"cut to 1 kB",
         [](Path, Path file, const Service& s) {
             copyOf(builtModule(s), file);
             cutTo(file, 1024);
         },
         "is cut short"},
        {"cut to half its size",
         [](Path, Path file, const Service& s) {
             copyOf(builtModule(s), file);
             cutTo(file, fs::file_size(file) / 2);
         },
         "is cut short"},
        {"empty", [](Path, Path file, const Service&) { std::ofstream{file}; }, "is not a shared object"},
        {"a FIFO", [](Path, Path file, const Service&) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); },
         "is not a regular file"},
        {"a folder", [](Path, Path file, const Service&) { fs::create_directory(file); }, "is a folder"},
        {"not an ELF file",
         [](Path, Path file, const Service&) { std::ofstream{file} << "#!/bin/sh\nexit 0\n"; },
         "is not a shared object"},
        {"another program's library",
         [](Path, Path file, const Service& s) {
             // The module of the next service: a whole shared object without this one's entry.
             const auto at = static_cast<std::size_t>(&s - kServices);
             copyOf(builtModule(kServices[(at + 1) % std::size(kServices)]), file);
         },
         "does not define", false, true},
        {"writable by others",
         [](Path, Path file, const Service& s) {
             copyOf(builtModule(s), file);
             fs::permissions(file, fs::perms::others_write, fs::perm_options::add);
         },
         "it is writable by others", false, true},
        {"in a folder writable by others",
         [](Path folder, Path file, const Service& s) {
             copyOf(builtModule(s), file);
             fs::permissions(folder, fs::perms::all);
         },
         "its folder is writable by others", false, true},
        {"a link in a folder writable by others",
         [](Path folder, Path file, const Service& s) {
             // The module itself, reached through a folder that anyone could have put the link in.
             fs::create_symlink(builtModule(s), file);
             fs::permissions(folder, fs::perms::all);
         },
         "its folder is writable by others"},
        {"a link into a folder writable by others",
         [](Path folder, Path file, const Service& s) {
             const auto open = folder.parent_path() / "open";
             fs::create_directories(open);
             fs::permissions(open, fs::perms::all);
             copyOf(builtModule(s), open / file.filename());
             fs::create_symlink("../open" / file.filename(), file);
         },
         "it links through a folder writable by others", false, true},
        {"a link to a link in a folder writable by others",
         [](Path folder, Path file, const Service& s) {
             // The module itself at the end of the chain, in the build's own folder.
             const auto open = folder.parent_path() / "open";
             fs::create_directories(open);
             fs::permissions(open, fs::perms::all);
             fs::create_symlink(fs::canonical(builtModule(s)), open / file.filename());
             fs::create_symlink("../open" / file.filename(), file);
         },
         "it links through a folder writable by others"},
        {"a link through a folder writable by others and back out",
         [](Path folder, Path file, const Service& s) {
             const auto open = folder.parent_path() / "open";
             const auto own = folder.parent_path() / "own";
             fs::create_directories(open);
             fs::permissions(open, fs::perms::all);
             fs::create_directories(own);
             fs::create_symlink(fs::canonical(builtModule(s)), own / file.filename());
             fs::create_symlink("../open/../own" / file.filename(), file);
         },
         "it links through a folder writable by others"},
        {"writable by its group, another account's",
         [](Path, Path file, const Service& s) {
             // Root's or this user's, rw-rw-r--, with a group that is not its owner's own.
             copyOf(builtModule(s), file);
             ASSERT_EQ(chown(file.c_str(), static_cast<uid_t>(-1), kNobody), 0);
             fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                       fs::perms::group_write | fs::perms::others_read);
         },
         "it is writable by its group", true, true},
        {"in a folder writable by its group, another account's",
         [](Path folder, Path file, const Service& s) {
             copyOf(builtModule(s), file);
             ASSERT_EQ(chown(folder.c_str(), static_cast<uid_t>(-1), kNobody), 0);
             fs::permissions(folder, kGroupWritable);
         },
         "its folder is writable by its group", true, true},
        {"a link into a folder writable by its group, another account's",
         [](Path folder, Path file, const Service& s) {
             const auto shared = folder.parent_path() / "shared";
             fs::create_directories(shared);
             ASSERT_EQ(chown(shared.c_str(), static_cast<uid_t>(-1), kNobody), 0);
             fs::permissions(shared, kGroupWritable);
             copyOf(builtModule(s), shared / file.filename());
             fs::create_symlink("../shared" / file.filename(), file);
         },
         "it links through a folder writable by its group", true, true},
        {"a link to a link in a folder writable by its group, another account's",
         [](Path folder, Path file, const Service& s) {
             const auto shared = folder.parent_path() / "shared";
             fs::create_directories(shared);
             ASSERT_EQ(chown(shared.c_str(), static_cast<uid_t>(-1), kNobody), 0);
             fs::permissions(shared, kGroupWritable);
             fs::create_symlink(fs::canonical(builtModule(s)), shared / file.filename());
             fs::create_symlink("../shared" / file.filename(), file);
         },
         "it links through a folder writable by its group", true},
        {"a link through a folder owned by another user",
         [](Path folder, Path file, const Service& s) {
             const auto theirs = folder.parent_path() / "theirs";
             fs::create_directories(theirs);
             ASSERT_EQ(chown(theirs.c_str(), kNobody, kNobody), 0);
             fs::create_symlink(fs::canonical(builtModule(s)), theirs / file.filename());
             fs::create_symlink("../theirs" / file.filename(), file);
         },
         "it links through a folder owned by another user", true},
        {"a chain of 41 links",
         [](Path folder, Path file, const Service& s) {
             // The module's name and forty links more: one more than the kernel follows.
             const auto chain = folder.parent_path() / "chain";
             fs::create_directories(chain);
             const auto link = [&](int at) {
                 return chain / (file.filename().string() + std::to_string(at));
             };
             fs::create_symlink(fs::canonical(builtModule(s)), link(1));
             for (int at = 2; at <= 40; ++at) fs::create_symlink(link(at - 1).filename(), link(at));
             fs::create_symlink("../chain" / link(40).filename(), file);
         },
         "cannot be followed to its file: Too many levels of symbolic links"},
        {"a link through a file",
         [](Path folder, Path file, const Service&) {
             std::ofstream{folder.parent_path() / "plain"} << "a file, not a folder";
             fs::create_symlink("../plain" / file.filename(), file);
         },
         "cannot be followed to its file: Not a directory"},
        {"a link that leads nowhere",
         [](Path, Path file, const Service&) { fs::create_symlink("nowhere" / file.filename(), file); },
         "cannot be followed to its file: No such file or directory"},
        {"owned by another user",
         [](Path, Path file, const Service& s) {
             copyOf(builtModule(s), file);
             ASSERT_EQ(chown(file.c_str(), kNobody, kNobody), 0);
         },
         "it is owned by another user", true, true},
        {"in a folder owned by another user",
         [](Path folder, Path file, const Service& s) {
             copyOf(builtModule(s), file);
             ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
         },
         "its folder is owned by another user", true, true},
    };
    return list;
}

// In a process of its own (a module is opened once per process, and a crash or a hang must not
// take the tests with it): asks each service with the obstacles in `folder` first in the search.
// Each service gets one console line naming the obstacle and why it was passed over, and then the
// built module; nothing of the obstacle was loaded. `folder` lies in this process's own home,
// which it removes. Exits 0 when all of that holds, else 1 with
// what did not on standard error.
[[noreturn]] void askEachServicePast(const std::filesystem::path& folder, const Obstacle& obstacle) {
    alarm(60);  // a hang fails the test rather than stopping it
    setenv("STRATOVANE_MODULE_PATH", folder.c_str(), 1);
    std::string faults;
    for (const Service& service : kServices) {
        const auto file = folder / ServiceModule::fileName(service.name);
        Console::Capture console;
        void* entry = ServiceModule::symbol(service.name, service.entry);
        if (!entry) faults += std::string(service.name) + ": the built module was not used after it\n";
        const auto lines = console.lines();
        const bool said =
            lines.size() == 1 && lines[0].find(file.string() + ": " + obstacle.reason) != std::string::npos;
        if (!said) {
            faults +=
                std::string(service.name) + ": not one line naming the file and \"" + obstacle.reason + "\":";
            for (const auto& line : lines) faults += "\n  " + line;
            faults += "\n";
        }
        if (obstacle.isLibrary && dlopen(file.c_str(), RTLD_LAZY | RTLD_NOLOAD))
            faults += std::string(service.name) + ": the obstacle was loaded\n";
    }
    std::fputs(faults.c_str(), stderr);
    std::fflush(stderr);
    std::error_code error;
    std::filesystem::remove_all(folder.parent_path(), error);  // its home: no destructor runs after this
    _exit(faults.empty() ? 0 : 1);
}

}  // namespace

// Whatever lies in a module's place (a file cut short, a FIFO, a folder, another program's library,
// a file that others could have written), the app neither crashes nor hangs nor runs any of it: it
// says so in one line and goes on looking, here finding the built module.
TEST(ServiceModuleTest, AModuleThatIsBrokenOrUntrustedIsPassedOverWithOneLine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Obstacle& obstacle : obstacles()) {
        SCOPED_TRACE(obstacle.what);
        if (obstacle.needsRoot && geteuid() != 0) continue;  // only root can give a file away
        testing_support::TempHome home;
        // Links lead out of the modules' folder through its parent, which only this user may write.
        std::filesystem::permissions(home.path(), std::filesystem::perms::owner_all);
        const auto folder = home.path() / "modules";
        std::filesystem::create_directory(folder);
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
        for (const Service& service : kServices)
            obstacle.make(folder, folder / ServiceModule::fileName(service.name), service);
        EXPECT_EXIT(askEachServicePast(folder, obstacle), testing::ExitedWithCode(0), "");
    }
}

namespace {

namespace fs = std::filesystem;

// An account of this machine, as the user database lists it.
struct Account {
    std::string name;
    uid_t uid = 0;
    gid_t group = 0;  // its own group
};

std::vector<Account> accounts() {
    std::vector<Account> all;
    setpwent();
    while (const passwd* entry = getpwent()) all.push_back({entry->pw_name, entry->pw_uid, entry->pw_gid});
    endpwent();
    return all;
}

// Whether an account other than `account` is in its own group: has it as its own group too, or is
// listed among its members.
bool othersShareTheGroupOf(const Account& account, const std::vector<Account>& all) {
    for (const Account& other : all)
        if (other.uid != account.uid && other.group == account.group) return true;
    const group* entry = getgrgid(account.group);
    for (char** member = entry ? entry->gr_mem : nullptr; member && *member; ++member) {
        const auto itsOwn = [&](const Account& a) { return a.uid == account.uid && a.name == *member; };
        if (std::none_of(all.begin(), all.end(), itsOwn)) return true;
    }
    return false;
}

// Gives `file` an access list that lets the user `uid` write it too; its mode then shows the list's
// mask, rw, as its group's bits. False, with errno, where the file system keeps no such lists.
bool letAlsoWrite(const fs::path& file, uid_t uid) {
    const posix_acl_xattr_header header{htole32(POSIX_ACL_XATTR_VERSION)};
    const auto entry = [](int tag, int perm, std::uint32_t id) {
        return posix_acl_xattr_entry{htole16(static_cast<std::uint16_t>(tag)),
                                     htole16(static_cast<std::uint16_t>(perm)), htole32(id)};
    };
    constexpr std::uint32_t kNoId = ACL_UNDEFINED_ID;
    const posix_acl_xattr_entry entries[] = {
        entry(ACL_USER_OBJ, ACL_READ | ACL_WRITE, kNoId),
        entry(ACL_USER, ACL_READ | ACL_WRITE, uid),
        entry(ACL_GROUP_OBJ, ACL_READ, kNoId),
        entry(ACL_MASK, ACL_READ | ACL_WRITE, kNoId),
        entry(ACL_OTHER, ACL_READ, kNoId),
    };
    std::string value(reinterpret_cast<const char*>(&header), sizeof header);
    value.append(reinterpret_cast<const char*>(entries), sizeof entries);
    return setxattr(file.c_str(), "system.posix_acl_access", value.data(), value.size(), 0) == 0;
}

// A module that its group may write, as a umask of 002 leaves files and folders: the file and its
// folder are the owner's, with the owner's own group, in the modes given.
struct GroupWritable {
    const char* what;
    fs::perms folder;
    fs::perms file;
    const char* reason;       // what the line says when it is refused
    bool accessList = false;  // the file's access list lets another user write it too
};

const GroupWritable kGroupWritables[] = {
    {"in a folder its group may write", kGroupWritable, fs::perms(0644),
     "its folder is writable by its group"},
    {"its group may write it", fs::perms(0755), fs::perms(0664), "it is writable by its group"},
    {"its access list lets another user write it", fs::perms(0755), fs::perms(0644),
     "it is writable by its group", true},
};

// The layouts of kGroupWritables in `base`, the i-th in the folder `base`/i, each the owner's.
fs::path groupWritableFolder(const fs::path& base, std::size_t at) {
    return base / std::to_string(at);
}
std::string groupWritableName(std::size_t at) {
    return "grouped" + std::to_string(at);
}

// In a process of its own, run as `account` (a module is opened once per process): asks for the
// keychain's entry from each layout of kGroupWritables in `base`. Each is loaded with no line
// when `alone` (its group is its owner's and no one else's) and it has no access list, else
// passed over with one line saying why. Exits 0 when all of that holds, else 1 with what did not
// on standard error.
[[noreturn]] void askAs(const Account& account, bool alone, const fs::path& base) {
    alarm(60);  // a hang fails the test rather than stopping it
    if (account.uid != geteuid()) {
        if (setgroups(0, nullptr) != 0 || setgid(account.group) != 0 || setuid(account.uid) != 0) {
            std::fputs("could not act as the account\n", stderr);
            _exit(1);
        }
        prctl(PR_SET_DUMPABLE, 1);  // its own /proc/self/fd stays its own to read
    }
    std::string faults;
    for (std::size_t at = 0; at < std::size(kGroupWritables); ++at) {
        const GroupWritable& layout = kGroupWritables[at];
        const std::string name = groupWritableName(at);
        const auto file = groupWritableFolder(base, at) / ServiceModule::fileName(name);
        setenv("STRATOVANE_MODULE_PATH", file.parent_path().c_str(), 1);
        Console::Capture console;
        void* entry = ServiceModule::symbol(name, kServices[2].entry);
        const auto lines = console.lines();
        const bool refused = !alone || layout.accessList;
        const bool held = refused
                              ? !entry && lines.size() == 1 &&
                                    lines[0].find(file.string() + ": " + layout.reason) != std::string::npos
                              : entry && lines.empty();
        if (!held) {
            faults += std::string(layout.what) + (entry ? ": loaded" : ": not loaded") +
                      (refused ? ", where one line should say \"" + std::string(layout.reason) + "\""
                               : " with no line");
            for (const auto& line : lines) faults += "\n  " + line;
            faults += "\n";
        }
    }
    std::fputs(faults.c_str(), stderr);
    std::fflush(stderr);
    _exit(faults.empty() ? 0 : 1);
}

}  // namespace

// A file or folder its group may write is opened only when that group is its owner's own and no
// one else's, as the user database says: the owner's primary group, no other account's, naming no
// other member. Asked as this user, and where root runs the tests, as an account of this machine
// whose group others share and as one whose group is its alone; a file whose access list lets
// someone else write it is refused whatever its group.
TEST(ServiceModuleTest, AModuleItsGroupMayWriteIsOpenedOnlyWhenTheGroupIsItsOwnersAlone) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto all = accounts();
    struct Case {
        const char* what;
        Account account;
        bool alone;
    };
    std::vector<Case> cases;
    const auto self =
        std::find_if(all.begin(), all.end(), [](const Account& a) { return a.uid == geteuid(); });
    if (self != all.end())
        cases.push_back({"this user", *self, !othersShareTheGroupOf(*self, all)});
    else  // no account of its own: no group of its own either
        cases.push_back({"this user, who has no account", {"", geteuid(), getegid()}, false});
    std::string leftOut;
    if (geteuid() == 0) {
        for (const bool alone : {false, true}) {
            const auto other = std::find_if(all.begin(), all.end(), [&](const Account& a) {
                return a.uid != geteuid() && othersShareTheGroupOf(a, all) != alone;
            });
            if (other != all.end())
                cases.push_back(
                    {alone ? "an account whose group is its alone" : "an account whose group others share",
                     *other, alone});
            else
                leftOut += std::string(" this machine has no other account whose group ") +
                           (alone ? "is its alone." : "others share.");
        }
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.account.name);
        testing_support::TempHome home;
        const auto base = home.path() / "accounts";
        fs::create_directory(base);
        fs::permissions(base, fs::perms(0755));
        for (std::size_t at = 0; at < std::size(kGroupWritables); ++at) {
            const GroupWritable& layout = kGroupWritables[at];
            const auto folder = groupWritableFolder(base, at);
            const auto file = folder / ServiceModule::fileName(groupWritableName(at));
            fs::create_directory(folder);
            copyOf(builtModule(kServices[2]), file);
            ASSERT_EQ(chown(folder.c_str(), c.account.uid, c.account.group), 0) << std::strerror(errno);
            ASSERT_EQ(chown(file.c_str(), c.account.uid, c.account.group), 0) << std::strerror(errno);
            fs::permissions(folder, layout.folder);
            fs::permissions(file, layout.file);
            if (layout.accessList) {
                if (!letAlsoWrite(file, kNobody)) {
                    ASSERT_EQ(errno, EOPNOTSUPP) << std::strerror(errno);
                    fs::permissions(file, fs::perms(0664));  // refused all the same
                    leftOut += " the temporary folder keeps no access lists.";
                }
                struct stat info {};
                ASSERT_EQ(stat(file.c_str(), &info), 0);
                ASSERT_TRUE(info.st_mode & S_IWGRP) << "the list's mask shows as the group's bits";
            }
        }
        EXPECT_EXIT(askAs(c.account, c.alone, base), testing::ExitedWithCode(0), "");
    }
    if (!leftOut.empty()) GTEST_SKIP() << "Left out:" << leftOut;
}

// An installed program looks beside itself and in its install folder, never in the build tree;
// the build's own programs find the modules they were built with.
TEST(ServiceModuleTest, OnlyTheBuildsOwnProgramsLookInTheBuildTree) {
    const std::filesystem::path buildTree = STRATOVANE_BINARY_DIR;
    const auto underBuildTree = [&](const std::filesystem::path& folder) {
        const auto relative = folder.lexically_relative(buildTree);
        return !relative.empty() && *relative.begin() != "..";
    };
    const auto installed = ServiceModule::searchPath("/opt/stratovane/bin");
    EXPECT_EQ(std::count_if(installed.begin(), installed.end(), underBuildTree), 0);
    EXPECT_NE(std::find(installed.begin(), installed.end(), "/opt/stratovane/bin/modules"), installed.end());

    const auto built = ServiceModule::searchPath(buildTree / "tests");
    EXPECT_NE(std::find(built.begin(), built.end(), buildTree / "modules"), built.end());
}

namespace {

// A fresh folder in the user's cache folder, removed afterwards, for tests whose links lead by
// whole names through folders that only root or this user may write. The build tree may lie
// where others may write (the temporary folder): the links lead to a copy of the keychain's
// module made here instead.
class LinkScratch {
  public:
    LinkScratch() {
        std::error_code error;
        base_ = fs::path(g_get_user_cache_dir()) / "stratovane-tests";
        fs::create_directories(base_, error);
        fs::permissions(base_, fs::perms::owner_all, error);
        std::string name = (base_ / "module-links-XXXXXX").string();
        if (!mkdtemp(name.data())) return;
        path_ = fs::canonical(name);
        module_ = folder("built", fs::perms::owner_all) / ServiceModule::fileName(kServices[2].name);
        copyOf(builtModule(kServices[2]), module_);
    }
    ~LinkScratch() {
        std::error_code error;
        if (!path_.empty()) fs::remove_all(path_, error);
        fs::remove(base_, error);  // unless another program's scratch is still in it
    }
    LinkScratch(const LinkScratch&) = delete;
    LinkScratch& operator=(const LinkScratch&) = delete;

    const fs::path& path() const { return path_; }
    // The copy of the keychain's module, by its whole name.
    const fs::path& module() const { return module_; }

    // Why a link may not pass through this folder, or nothing: it was made, and it and every
    // folder above it are root's or this user's and writable by no one else.
    std::optional<std::string> unusable() const {
        if (path_.empty()) return "no folder could be made in " + base_.string();
        for (auto folder = path_;; folder = folder.parent_path()) {
            struct stat info {};
            if (stat(folder.c_str(), &info) != 0 || (info.st_uid != 0 && info.st_uid != geteuid()) ||
                (info.st_mode & S_IWOTH))
                return "the cache folder lies in " + folder.string() +
                       ", which others may write: XDG_CACHE_HOME may name one of this user's";
            if (folder == folder.root_path()) return std::nullopt;
        }
    }

    // The folder `name` in it, made with the permissions `perms`.
    fs::path folder(const std::string& name, fs::perms perms) const {
        const auto made = path_ / name;
        fs::create_directory(made);
        fs::permissions(made, perms);
        return made;
    }

  private:
    fs::path base_;
    fs::path path_;
    fs::path module_;
};

// The other end of a race: made over and over from a process of its own, each time for the ask
// being made. Only system calls: nothing that allocates, as the process is a fork of one with
// threads.
using Turn = std::function<void(int ask)>;

constexpr int kAtLeastAsks = 400;
constexpr auto kRaceBound = std::chrono::seconds(60);

// What the asks of a race came to.
struct RaceTally {
    int asks = 0;
    int loaded = 0;      // the module, with no line
    int passedOver = 0;  // not loaded, with one line giving the refusal
    std::string faults;  // anything else
};

// Asks for the keychain's entry from the modules `prefix`0, `prefix`1, ... (each a name of its
// own, so that none is answered from an earlier ask), which `prepare` puts in place, while another
// process keeps making `turn`. Each ask is made only once that process has turned for it, so that
// it runs while the ask is checked whatever the scheduler does; and the race goes on until at
// least kAtLeastAsks asks were made and both ends were met, or kRaceBound has passed. Each ask
// must load the module with no line or pass it over with one line that ends in one of `refusals`.
RaceTally race(const std::string& prefix, const std::function<void(int ask)>& prepare, const Turn& turn,
               const std::vector<std::string>& refusals) {
    struct Shared {
        std::atomic<int> asked{-1};
        std::atomic<int> turnedFor{-1};
    };
    static_assert(std::atomic<int>::is_always_lock_free);
    void* memory = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    RaceTally tally;
    if (memory == MAP_FAILED) {
        tally.faults = "no memory to share with the other process\n";
        return tally;
    }
    auto* shared = new (memory) Shared;
    const pid_t racer = getpid();
    const pid_t turner = fork();
    if (turner < 0) {
        tally.faults = "the other process could not be started\n";
        return tally;
    }
    if (turner == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);  // not left turning should this process die
        if (getppid() != racer) _exit(0);
        for (;;) {
            const int ask = shared->asked.load();
            if (ask >= 0) turn(ask);
            shared->turnedFor.store(ask);
        }
    }

    Console::setSink([](std::string_view) {});  // hundreds of lines the captures read
    const auto deadline = std::chrono::steady_clock::now() + kRaceBound;
    for (int ask = 0; ask < kAtLeastAsks || tally.loaded == 0 || tally.passedOver == 0; ++ask) {
        if (!tally.faults.empty() || std::chrono::steady_clock::now() > deadline) break;
        prepare(ask);
        shared->asked.store(ask);
        while (shared->turnedFor.load() != ask && std::chrono::steady_clock::now() < deadline) sched_yield();

        const std::string name = prefix + std::to_string(ask);
        Console::Capture console;
        void* entry = ServiceModule::symbol(name, "stratovane_secret_store");
        const auto lines = console.lines();
        ++tally.asks;
        if (entry && lines.empty()) {
            ++tally.loaded;
        } else if (!entry && lines.size() == 1 &&
                   std::any_of(refusals.begin(), refusals.end(),
                               [&](const std::string& refusal) { return lines[0].ends_with(refusal); })) {
            ++tally.passedOver;
        } else {
            tally.faults += name + (entry ? ": loaded" : ": not loaded");
            for (const auto& line : lines) tally.faults += "\n  " + line;
            tally.faults += "\n";
        }
    }
    Console::setSink({});
    kill(turner, SIGKILL);
    waitpid(turner, nullptr, 0);
    munmap(memory, sizeof(Shared));
    return tally;
}

// In a process of its own (the modules it loads stay loaded, each by a descriptor of its own):
// runs the race in the module folder `folder` of `scratch`, with the foreign object's constructor
// leaving its mark in the scratch folder. Exits 0 when nothing of the foreign object ran, every
// ask went one of the two ways and both were met; else 1 with what did not hold on standard error.
[[noreturn]] void raceAlone(const LinkScratch& scratch, const fs::path& folder, const std::string& prefix,
                            const std::function<void(int ask)>& prepare, const Turn& turn,
                            const std::vector<std::string>& refusals) {
    alarm(3 * kRaceBound.count());  // a hang fails the test rather than stopping it
    const auto mark = scratch.path() / "mark";
    setenv("STRATOVANE_FOREIGN_MARK", mark.c_str(), 1);
    setenv("STRATOVANE_MODULE_PATH", folder.c_str(), 1);
    const RaceTally tally = race(prefix, prepare, turn, refusals);
    std::string faults = tally.faults;
    if (fs::exists(mark)) faults += "the foreign object ran its constructor\n";
    if (tally.faults.empty() && (tally.loaded == 0 || tally.passedOver == 0))
        faults += "the race did not meet both ends within " + std::to_string(kRaceBound.count()) +
                  " s: " + std::to_string(tally.loaded) + " of " + std::to_string(tally.asks) +
                  " asks loaded, " + std::to_string(tally.passedOver) + " passed over\n";
    std::fputs(faults.c_str(), stderr);
    std::fflush(stderr);
    std::error_code error;
    fs::remove_all(scratch.path(), error);  // this process ends without running destructors
    _exit(faults.empty() ? 0 : 1);
}

}  // namespace

// A link in a module's place that another process keeps turning between the module and an object
// of nobody's in a folder anyone may write: whatever the moment of each turn, the object is never
// loaded. Each ask either loads the module, through the link, or says that the link led into the
// open folder; the asks go on until both have happened.
TEST(ServiceModuleTest, ALinkTurnedWhileItIsCheckedNeverLoadsWhatItTurnedTo) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    LinkScratch scratch;
    if (auto why = scratch.unusable()) GTEST_SKIP() << *why;
    const auto folder = scratch.folder("modules", fs::perms::owner_all);
    const auto open = scratch.folder("open", fs::perms::all);
    copyOf(FOREIGN_MODULE, open / "foreign.so");
    const std::string targets[] = {(open / "foreign.so").string(), scratch.module().string()};

    const std::string prefix = "turned";
    const auto prepare = [&](int ask) {
        fs::create_symlink(targets[1], folder / ServiceModule::fileName(prefix + std::to_string(ask)));
    };
    // A fresh link put in place of the one asked for, leading to the other file each time.
    const Turn turn = [&, flip = 0u](int ask) mutable {
        char link[PATH_MAX], fresh[PATH_MAX + 4];
        std::snprintf(link, sizeof link, "%s/stratovane-%s%d.so", folder.c_str(), prefix.c_str(), ask);
        std::snprintf(fresh, sizeof fresh, "%s.new", link);
        if (symlink(targets[flip++ % 2].c_str(), fresh) == 0) rename(fresh, link);
    };
    EXPECT_EXIT(raceAlone(scratch, folder, prefix, prepare, turn,
                          {"it links through a folder writable by others: " + open.string()}),
                testing::ExitedWithCode(0), "");
}

// A link in a module's place leads into a folder of this user's, while another process keeps
// exchanging that folder with one anyone may write, which holds an object of nobody's under the
// same name: whatever the moment of each exchange, the object is never loaded, whether the link
// names the folder from the root or from its own folder, or goes into a folder in it and back out,
// while a folder in each of the two is what is exchanged. Each ask either loads the module, through
// the folder of this user's, or says that the link led through the open one, by the name that
// folder has as it is refused: either name while the two are exchanged, its own while only the
// folders in them are, whatever the link's names say.
TEST(ServiceModuleTest, AFolderExchangedWhileALinkPassesThroughItNeverLoadsWhatTheOtherHolds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Way {
        const char* what;
        bool absolute;
        bool backOut;  // the link goes into "in" and out again; the two folders "in" are exchanged
    };
    for (const Way way :
         {Way{"named from the root", true, false}, Way{"named from the link's folder", false, false},
          Way{"into a folder and back out of it", false, true}}) {
        SCOPED_TRACE(way.what);
        LinkScratch scratch;
        if (auto why = scratch.unusable()) GTEST_SKIP() << *why;
        const auto folder = scratch.folder("modules", fs::perms::owner_all);
        const auto own =
            scratch.folder("cur", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
        const auto open = scratch.folder("alt", fs::perms::all);
        const auto name = ServiceModule::fileName("secret");
        fs::create_symlink(scratch.module(), own / name);
        copyOf(FOREIGN_MODULE, open / name);
        const fs::path ins[] = {own / "in", open / "in"};
        for (const auto& in : ins) {
            fs::create_directory(in);
            fs::permissions(in, fs::perms::owner_all);
        }
        const auto target = way.absolute  ? own / name
                            : way.backOut ? fs::path("../cur/in/..") / name
                                          : fs::path("../cur") / name;
        const fs::path& one = way.backOut ? ins[0] : own;
        const fs::path& other = way.backOut ? ins[1] : open;

        const std::string prefix = "exchanged";
        const auto prepare = [&](int ask) {
            fs::create_symlink(target, folder / ServiceModule::fileName(prefix + std::to_string(ask)));
        };
        const Turn turn = [&](int) {
            renameat2(AT_FDCWD, one.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE);
        };
        const std::string refusal = "it links through a folder writable by others: ";
        std::vector<std::string> refusals{refusal + open.string()};
        if (!way.backOut) refusals.push_back(refusal + own.string());
        EXPECT_EXIT(raceAlone(scratch, folder, prefix, prepare, turn, refusals), testing::ExitedWithCode(0),
                    "");
    }
}

// A link is followed to the module however it names it: by its whole name, from its own folder
// (with "." and ".."), through a link to a folder, and along a chain as long as the kernel's.
TEST(ServiceModuleTest, ALinkIsFollowedToTheModuleStepByStep) {
    LinkScratch scratch;
    if (auto why = scratch.unusable()) GTEST_SKIP() << *why;
    const auto folder = scratch.folder("modules", fs::perms::owner_all);
    const auto own = scratch.folder("own", fs::perms::owner_all);
    const auto chain = scratch.folder("chain", fs::perms::owner_all);
    const auto& built = scratch.module();
    fs::create_symlink(built, own / built.filename());
    fs::create_symlink(built.parent_path(), own / "built");
    // The module's name and thirty-nine links more: as many as the kernel follows.
    fs::create_symlink(built, chain / "1");
    for (int at = 2; at <= 39; ++at) fs::create_symlink(std::to_string(at - 1), chain / std::to_string(at));

    struct Shape {
        const char* what;
        fs::path target;
    };
    const Shape shapes[] = {
        {"its whole name", built},
        {"from its own folder", fs::path("../own/.") / built.filename()},
        {"by a whole name through a link", own / built.filename()},
        {"through a link to a folder", fs::path("../own/built") / built.filename()},
        {"along a chain of forty links", "../chain/39"},
    };
    setenv("STRATOVANE_MODULE_PATH", folder.c_str(), 1);
    for (std::size_t at = 0; at < std::size(shapes); ++at) {
        SCOPED_TRACE(shapes[at].what);
        const std::string name = "followed" + std::to_string(at);
        fs::create_symlink(shapes[at].target, folder / ServiceModule::fileName(name));
        Console::Capture console;
        EXPECT_NE(ServiceModule::symbol(name, kServices[2].entry), nullptr);
        for (const auto& line : console.lines()) ADD_FAILURE() << line;
    }
    unsetenv("STRATOVANE_MODULE_PATH");
}

// A link that leads out of its folder with ".." is refused by the folder it led into, as that
// folder lies: here the modules' folder is named through a link of its own, so that the folder
// above it is not the one its name would say.
TEST(ServiceModuleTest, ALinkOutOfItsFolderIsRefusedByTheFolderItLedInto) {
    testing_support::TempHome home;
    fs::permissions(home.path(), fs::perms::owner_all);
    const auto open = home.path() / "open";
    fs::create_directory(open);
    fs::permissions(open, fs::perms::all);
    const auto folder = open / "modules";
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_all);
    const auto named = home.path() / "modules";
    fs::create_directory_symlink(folder, named);
    const auto name = ServiceModule::fileName("outside");
    fs::create_symlink(fs::path("../elsewhere") / name, folder / name);

    setenv("STRATOVANE_MODULE_PATH", named.c_str(), 1);
    Console::Capture console;
    EXPECT_EQ(ServiceModule::symbol("outside", kServices[2].entry), nullptr);
    unsetenv("STRATOVANE_MODULE_PATH");
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_TRUE(console.lines()[0].ends_with(
        (named / name).string() +
        ": it links through a folder writable by others: " + fs::canonical(open).string()))
        << console.lines()[0];
}
