#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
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
             fs::create_directory(open);
             fs::permissions(open, fs::perms::all);
             const auto copy = open / file.filename();
             copyOf(builtModule(s), copy);
             fs::create_symlink(copy, file);
         },
         "the folder it links into is writable by others", false, true},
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
// built module; nothing of the obstacle was loaded. Exits 0 when all of that holds, else 1 with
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
        const auto folder = home.path() / "modules";
        std::filesystem::create_directory(folder);
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
        for (const Service& service : kServices)
            obstacle.make(folder, folder / ServiceModule::fileName(service.name), service);
        EXPECT_EXIT(askEachServicePast(folder, obstacle), testing::ExitedWithCode(0), "");
    }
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

// A link in a module's place that another process keeps turning between the module and an object
// of nobody's in a folder anyone may write: whatever the moment of each turn, the object is never
// loaded. Each ask either loads the module, through the link, or says that the link led into the
// open folder.
TEST(ServiceModuleTest, ALinkTurnedWhileItIsCheckedNeverLoadsWhatItTurnedTo) {
    namespace fs = std::filesystem;
    testing_support::TempHome home;
    const auto folder = home.path() / "modules";
    const auto open = home.path() / "open";
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_all);
    fs::create_directory(open);
    fs::permissions(open, fs::perms::all);
    const auto foreign = open / "foreign.so";
    copyOf(FOREIGN_MODULE, foreign);
    const auto mark = home.path() / "mark";
    setenv("STRATOVANE_FOREIGN_MARK", mark.c_str(), 1);
    setenv("STRATOVANE_MODULE_PATH", folder.c_str(), 1);

    // Each ask is a module of a name of its own, so that none is answered from an earlier one.
    constexpr int kAsks = 400;
    const Service& secret = kServices[2];
    const auto linkOf = [&](int ask) {
        return folder / ServiceModule::fileName("turned" + std::to_string(ask));
    };
    for (int ask = 0; ask < kAsks; ++ask) fs::create_symlink(builtModule(secret), linkOf(ask));

    // The other process: only system calls, turning every link to the other file in a loop.
    const pid_t turner = fork();
    ASSERT_GE(turner, 0);
    if (turner == 0) {
        const std::string targets[] = {foreign.string(), builtModule(secret).string()};
        for (unsigned turn = 0;; ++turn) {
            for (int ask = 0; ask < kAsks; ++ask) {
                const auto link = linkOf(ask).string();
                const auto fresh = link + ".new";
                if (symlink(targets[turn % 2].c_str(), fresh.c_str()) == 0)
                    rename(fresh.c_str(), link.c_str());
            }
        }
    }

    int throughTheLink = 0, passedOver = 0;
    std::string faults;
    Console::setSink([](std::string_view) {});  // four hundred lines the captures read
    for (int ask = 0; ask < kAsks; ++ask) {
        const std::string name = "turned" + std::to_string(ask);
        Console::Capture console;
        void* entry = ServiceModule::symbol(name, secret.entry);
        const auto lines = console.lines();
        if (entry && lines.empty()) {
            ++throughTheLink;
        } else if (!entry && lines.size() == 1 &&
                   lines[0].find("the folder it links into is writable by others") != std::string::npos) {
            ++passedOver;
        } else {
            faults += name + (entry ? ": loaded" : ": not loaded");
            for (const auto& line : lines) faults += "\n  " + line;
            faults += "\n";
        }
    }
    Console::setSink({});
    kill(turner, SIGKILL);
    waitpid(turner, nullptr, 0);
    unsetenv("STRATOVANE_MODULE_PATH");
    unsetenv("STRATOVANE_FOREIGN_MARK");

    EXPECT_FALSE(fs::exists(mark)) << "the foreign object ran its constructor";
    EXPECT_EQ(faults, "");
    // Both ends of the turn were met, so the checks were raced.
    EXPECT_GT(throughTheLink, 0);
    EXPECT_GT(passedOver, 0);
}
