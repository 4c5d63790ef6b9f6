#pragma once

// The devserver for a benchmark program: started once on a free port, stopped at the program's
// end. The program is built with STRATOVANE_DEVSERVER_PATH (bench/CMakeLists.txt).

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace bench {

// The devserver, started once for the program on a free port and stopped at its end.
class Devserver {
  public:
    // `arguments` go after the free port (a data folder, a request log, sample places...).
    explicit Devserver(std::vector<std::string> arguments = {}) {
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string binary = STRATOVANE_DEVSERVER_PATH;
        arguments.insert(arguments.begin(), {binary, "--port", "0"});
        std::vector<char*> argv;
        for (auto& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        std::string line;
        char c = 0;
        pollfd ready{out[0], POLLIN, 0};
        while (pid_ > 0 && poll(&ready, 1, 30000) > 0 && read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        const std::string prefix = "listening on 127.0.0.1:";
        if (line.rfind(prefix, 0) == 0) base_ = "http://127.0.0.1:" + line.substr(prefix.size()) + "/";
    }
    ~Devserver() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    bool ready() const { return !base_.empty(); }
    const std::string& base() const { return base_; }

  private:
    pid_t pid_ = -1;
    std::string base_;
};

}  // namespace bench
