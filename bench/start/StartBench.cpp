// Start-up and memory of the app beside a bare GTK 4 window with one drawing area, on the X
// display it runs on (bench/start/run gives it a virtual one). In turn, N times each:
//   bare   the bare window (bench_start_bare_window)
//   first  the app's first launch, on a new, empty home (the onboarding clip plays)
//   later  a later launch, on a copy of a home that went through the first screens and is
//          signed in (made once beforehand by the app's headless tour)
//   ten    a later launch as above, for an account with ten saved places (its own devserver,
//          run with --saved-places 10)
//   thirty the same with thirty saved places (--saved-places 30)
// Both programs run with the same environment (GSK_RENDERER=cairo unless set otherwise) against
// local stratovane-devservers.
//
// First visible window: from just before the program is started to the first X damage of its
// top-level window, i.e. the first time anything is drawn into it after it appears. The X server
// reports it (DAMAGE extension), the same way for both programs, without their help.
// Resident memory: the sum of VmRSS over the program and every process below it, sampled every
// 100 ms for a few seconds from the first visible window; the peak counts. What each saved place
// adds is the growth from the later launch (none saved) to ten and to thirty, divided by the
// number of places.
//
// Instructions to the first frame (--instructions): the bare window and a later launch once each
// under valgrind's callgrind, which counts the instructions of every thread repeatably however
// busy the machine is; both quit once their first frame is drawn (STRATOVANE_SMOKE_TEST=1).
//
//   bench_start [--runs N] [--seconds S] [--instructions]
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

const fs::path kBinaries = STRATOVANE_BINARY_DIR;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Starts `program` with `arguments` and extra environment, in a process group of its own;
// its output goes to `log` (or to the pipe `output` when given).
pid_t start(const fs::path& program, const std::vector<std::string>& arguments,
            const std::map<std::string, std::string>& environment, const fs::path& log,
            int* output = nullptr) {
    int fds[2] = {-1, -1};
    if (output && pipe(fds) != 0) return -1;
    pid_t pid = fork();
    if (pid != 0) {
        if (output) {
            close(fds[1]);
            *output = fds[0];
        }
        return pid;
    }
    setpgid(0, 0);
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    FILE* sink = std::fopen(log.c_str(), "a");
    if (sink) {
        dup2(fileno(sink), STDERR_FILENO);
        dup2(output ? fds[1] : fileno(sink), STDOUT_FILENO);
    }
    std::vector<char*> argv;
    std::string path = program.string();
    argv.push_back(path.data());
    std::vector<std::string> copies = arguments;
    for (auto& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(path.c_str(), argv.data());
    _exit(127);
}

// Ends a program and everything in its process group.
void stop(pid_t pid) {
    kill(-pid, SIGTERM);
    for (int i = 0; i < 60; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(-pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// VmRSS of `root` and every process below it, in MB.
double treeResidentMB(pid_t root) {
    std::map<pid_t, pid_t> parents;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // pid (comm) state ppid ...: the command may hold spaces and parentheses.
        auto close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 1));
        char state = 0;
        pid_t parent = 0;
        rest >> state >> parent;
        parents[std::stoi(name)] = parent;
    }
    std::set<pid_t> tree{root};
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [pid, parent] : parents) {
            if (tree.count(parent) && tree.insert(pid).second) grew = true;
        }
    }
    double kilobytes = 0;
    for (pid_t pid : tree) {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("VmRSS:", 0) == 0) kilobytes += std::stod(line.substr(6));
        }
    }
    return kilobytes / 1024;
}

// Watches the display for new top-level windows and their first drawing.
class Observer {
  public:
    bool open() {
        // A window may go before the observer looks at it: such errors are expected.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        display_ = XOpenDisplay(nullptr);
        if (!display_) return false;
        int error = 0;
        if (!XDamageQueryExtension(display_, &damageEvent_, &error)) return false;
        XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
        XSync(display_, False);
        return true;
    }
    ~Observer() {
        if (display_) XCloseDisplay(display_);
    }
    // Forgets earlier windows and events.
    void reset() {
        XSync(display_, False);
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
        }
        // The programs' windows are gone, and their damage objects with them.
        damages_.clear();
        XSync(display_, True);
    }
    // Waits for the first damage of a window created since the last reset; false on timeout or
    // when `pid` ends first.
    bool waitForFirstDrawing(pid_t pid, double timeoutMs, Clock::time_point started) {
        const int fd = ConnectionNumber(display_);
        while (millisecondsSince(started) < timeoutMs) {
            while (XPending(display_)) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type == CreateNotify && !event.xcreatewindow.override_redirect) {
                    Window window = event.xcreatewindow.window;
                    damages_[window] = XDamageCreate(display_, window, XDamageReportNonEmpty);
                } else if (event.type == damageEvent_ + XDamageNotify) {
                    auto* damage = reinterpret_cast<XDamageNotifyEvent*>(&event);
                    if (damages_.count(damage->drawable)) return true;
                }
            }
            if (waitpid(pid, nullptr, WNOHANG) == pid) return false;
            pollfd wait{fd, POLLIN, 0};
            poll(&wait, 1, 10);
        }
        return false;
    }

  private:
    Display* display_ = nullptr;
    int damageEvent_ = 0;
    std::map<Window, Damage> damages_;
};

struct Launch {
    double firstWindowMs = 0;
    double residentMB = 0;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The instructions callgrind counted for a program run to its end (all threads), or 0.
double instructionsOf(const fs::path& program, std::map<std::string, std::string> environment,
                      const fs::path& out, const fs::path& log) {
    environment["STRATOVANE_SMOKE_TEST"] = "1";
    pid_t pid =
        start("/usr/bin/valgrind",
              {"--tool=callgrind", "--quiet", "--callgrind-out-file=" + out.string(), program.string()},
              environment, log);
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream counts(out);
    std::string line;
    double total = 0;
    while (std::getline(counts, line)) {
        // "summary: N" (or "totals: N"): the instructions of the whole run.
        for (const char* label : {"summary:", "totals:"})
            if (line.rfind(label, 0) == 0)
                total = std::max(total, std::stod(line.substr(std::strlen(label))));
    }
    return total;
}

int countInstructions(const fs::path& bare, const fs::path& app,
                      std::map<std::string, std::string> environment, const fs::path& signedIn,
                      const fs::path& root, const fs::path& log) {
    if (access("/usr/bin/valgrind", X_OK) != 0) {
        std::fprintf(stderr, "bench_start: --instructions needs valgrind\n");
        return 1;
    }
    const fs::path home = root / "home-instructions";
    fs::copy(signedIn, home, fs::copy_options::recursive);
    environment["STRATOVANE_HOME"] = home.string();
    const double bareCount = instructionsOf(bare, environment, root / "bare.callgrind", log);
    const double appCount = instructionsOf(app, environment, root / "later.callgrind", log);
    if (bareCount <= 0 || appCount <= 0) {
        std::fprintf(stderr, "bench_start: callgrind counted nothing (see %s)\n", log.c_str());
        return 1;
    }
    std::printf("\n%-44s %12s %10s\n", "instructions to the first frame", "millions", "ratio");
    std::printf("%-44s %12.0f %9.2fx\n", "bare window", bareCount / 1e6, 1.0);
    std::printf("%-44s %12.0f %9.2fx  (goal <= 1.5x)\n", "later launch", appCount / 1e6,
                appCount / bareCount);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 5;
    double seconds = 3;
    bool instructions = false;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (flag == "--instructions")
            instructions = true;
        else if (flag == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (flag == "--seconds" && i + 1 < argc)
            seconds = std::max(0.1, std::atof(argv[++i]));
    }
    Observer observer;
    if (!observer.open()) {
        std::fprintf(stderr,
                     "bench_start: needs an X display with the DAMAGE extension (see bench/start/run)\n");
        return 1;
    }
    const fs::path app = kBinaries / "stratovane";
    const fs::path bare = kBinaries / "bench/start/bench_start_bare_window";
    const fs::path devserver = kBinaries / "tools/devserver/stratovane-devserver";

    char pattern[] = "/tmp/stratovane-start-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const fs::path root = pattern;
    const fs::path log = root / "programs.log";
    std::printf("bench_start: %d runs each, memory over %.1f s; logs in %s\n", runs, seconds, log.c_str());

    // The local services: one with no saved places, others that give new accounts ten and thirty.
    struct Server {
        pid_t pid = -1;
        fs::path settings;
    };
    auto startServer = [&](const std::string& name, const std::vector<std::string>& extra) {
        Server server;
        const fs::path data = root / name;
        fs::create_directories(data);
        server.settings = root / (name + "-settings.json");
        std::vector<std::string> arguments = {"--port",         "0",
                                              "--data",         data.string(),
                                              "--log",          (data / "requests.log").string(),
                                              "--settings-out", server.settings.string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        int output = -1;
        server.pid = start(devserver, arguments, {}, log, &output);
        char line[256] = {};
        FILE* out = fdopen(output, "r");
        if (!out || !std::fgets(line, sizeof line, out) || std::strstr(line, "listening on") == nullptr) {
            std::fprintf(stderr, "bench_start: the devserver did not start\n");
            stop(server.pid);
            server.pid = -1;
        }
        return server;
    };
    const Server plain = startServer("devserver", {});
    const Server tenPlaces = startServer("devserver-ten", {"--saved-places", "10"});
    const Server thirtyPlaces = startServer("devserver-thirty", {"--saved-places", "30"});
    auto stopServers = [&] {
        for (const Server* server : {&plain, &tenPlaces, &thirtyPlaces})
            if (server->pid > 0) stop(server->pid);
    };
    if (plain.pid < 0 || tenPlaces.pid < 0 || thirtyPlaces.pid < 0) {
        stopServers();
        return 1;
    }
    std::map<std::string, std::string> environment;
    if (!getenv("GSK_RENDERER")) environment["GSK_RENDERER"] = "cairo";
    auto environmentFor = [&](const Server& server) {
        auto env = environment;
        env["STRATOVANE_SETTINGS"] = server.settings.string();
        return env;
    };

    // Signed-in homes: the headless tour goes through the onboarding and signs in.
    auto signIn = [&](const Server& server, const fs::path& home) {
        auto env = environmentFor(server);
        env["STRATOVANE_HOME"] = home.string();
        const fs::path screens = home.string() + "-tour";
        pid_t tour = start(app, {"--headless", "--screenshots", screens.string()}, env, log);
        int status = 0;
        waitpid(tour, &status, 0);
        // Only a whole tour leaves the home as a user who went through every screen has it.
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
        std::fprintf(stderr, "bench_start: the headless tour failed (see %s)\n", log.c_str());
        return false;
    };
    const fs::path signedIn = root / "signed-in";
    const fs::path signedInTen = root / "signed-in-ten";
    const fs::path signedInThirty = root / "signed-in-thirty";
    if (!signIn(plain, signedIn)) {
        stopServers();
        return 1;
    }
    if (instructions) {
        const int status = countInstructions(bare, app, environmentFor(plain), signedIn, root, log);
        stopServers();
        std::error_code ignored;
        fs::remove_all(root, ignored);
        return status;
    }
    if (!signIn(tenPlaces, signedInTen) || !signIn(thirtyPlaces, signedInThirty)) {
        stopServers();
        return 1;
    }

    const std::vector<std::string> kinds = {"bare", "first", "later", "ten", "thirty"};
    const std::map<std::string, const Server*> servers = {{"ten", &tenPlaces}, {"thirty", &thirtyPlaces}};
    const std::map<std::string, fs::path> signedInHomes = {
        {"later", signedIn}, {"ten", signedInTen}, {"thirty", signedInThirty}};
    std::map<std::string, std::vector<Launch>> results;
    int counter = 0;
    for (int run = 0; run < runs; ++run) {
        for (const std::string& kind : kinds) {
            auto env = environmentFor(servers.count(kind) ? *servers.at(kind) : plain);
            const fs::path home = root / ("home-" + std::to_string(++counter));
            if (signedInHomes.count(kind))
                fs::copy(signedInHomes.at(kind), home, fs::copy_options::recursive);
            else
                fs::create_directories(home);
            env["STRATOVANE_HOME"] = home.string();

            observer.reset();
            const auto started = Clock::now();
            pid_t pid = start(kind == "bare" ? bare : app, {}, env, log);
            if (!observer.waitForFirstDrawing(pid, 30000, started)) {
                std::fprintf(stderr, "bench_start: %s launch %d showed no window (see %s)\n", kind.c_str(),
                             run + 1, log.c_str());
                stop(pid);
                continue;
            }
            Launch launch;
            launch.firstWindowMs = millisecondsSince(started);
            const auto shown = Clock::now();
            while (std::chrono::duration<double>(Clock::now() - shown).count() < seconds) {
                launch.residentMB = std::max(launch.residentMB, treeResidentMB(pid));
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            stop(pid);
            std::printf("  %-6s run %d: first visible window %7.1f ms, resident %6.1f MB\n", kind.c_str(),
                        run + 1, launch.firstWindowMs, launch.residentMB);
            std::fflush(stdout);
            results[kind].push_back(launch);
        }
    }
    stopServers();
    std::error_code ignored;
    fs::remove_all(root, ignored);

    if (results["bare"].empty()) return 1;
    auto medianOf = [&](const std::string& kind, double Launch::*field) {
        std::vector<double> values;
        for (const Launch& l : results[kind]) values.push_back(l.*field);
        return values.empty() ? 0.0 : median(values);
    };
    auto label = [](const std::string& kind) {
        return kind == "ten" ? "later, 10 places" : kind == "thirty" ? "later, 30 places" : kind.c_str();
    };
    const double bareMs = medianOf("bare", &Launch::firstWindowMs);
    const double bareMB = medianOf("bare", &Launch::residentMB);
    std::printf("\n%-39s %10s %10s\n", "median", "ms", "ratio");
    for (const std::string& kind : kinds) {
        if (results[kind].empty()) continue;
        const double ms = medianOf(kind, &Launch::firstWindowMs);
        std::printf("first visible window, %-17s %10.1f %9.2fx\n", label(kind), ms, ms / bareMs);
    }
    std::printf("\n%-34s %10s %10s %10s\n", "median", "MB", "ratio", "over bare");
    for (const std::string& kind : kinds) {
        if (results[kind].empty()) continue;
        const double mb = medianOf(kind, &Launch::residentMB);
        std::printf("resident memory, %-17s %10.1f %9.2fx %+9.1f MB\n", label(kind), mb, mb / bareMB,
                    mb - bareMB);
    }
    if (!results["later"].empty()) {
        const double none = medianOf("later", &Launch::residentMB);
        std::printf("\n%-34s %10s\n", "median", "MB/place");
        for (const auto& [kind, places] : {std::pair<std::string, int>{"ten", 10}, {"thirty", 30}}) {
            if (results[kind].empty()) continue;
            std::printf("resident memory per saved place, %-2d %10.2f  (goal < 0.5)\n", places,
                        (medianOf(kind, &Launch::residentMB) - none) / places);
        }
    }
    return 0;
}
