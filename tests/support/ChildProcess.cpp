#include "support/ChildProcess.h"

#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace testing_support {

pid_t spawnChild(const std::vector<std::string>& args, const std::vector<std::string>& env, int in, int out) {
    // Everything the child needs is built before the fork.
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string pair = *e;
        const auto name = pair.substr(0, pair.find('='));
        bool replaced = false;
        for (const auto& mine : env) replaced |= mine.substr(0, mine.find('=')) == name;
        if (!replaced) environment.push_back(pair);
    }
    environment.insert(environment.end(), env.begin(), env.end());
    std::vector<char*> envp;
    for (auto& pair : environment) envp.push_back(pair.data());
    envp.push_back(nullptr);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    pid_t pid = fork();
    if (pid != 0) return pid;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (in >= 0) dup2(in, STDIN_FILENO);
    if (out >= 0) dup2(out, STDOUT_FILENO);
    execvpe(argv[0], argv.data(), envp.data());
    _exit(127);
}

std::string readChildLine(int fd) {
    std::string line;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char c = 0;
        if (read(fd, &c, 1) <= 0) break;
        if (c == '\n') return line;
        line.push_back(c);
    }
    return line;
}

}  // namespace testing_support
