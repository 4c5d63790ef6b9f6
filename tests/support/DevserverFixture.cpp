#include "support/DevserverFixture.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "support/ChildProcess.h"

namespace testing_support {
namespace {

std::string jsonText(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\u%04x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::size_t collect(char* data, std::size_t size, std::size_t count, void* into) {
    static_cast<std::string*>(into)->append(data, size * count);
    return size * count;
}

// Reads the "listening on 127.0.0.1:<port>" line; 0 when it does not come.
int readPortLine(int fd) {
    std::string line;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 200) <= 0) continue;
        char c = 0;
        ssize_t n = read(fd, &c, 1);
        if (n <= 0) return 0;
        if (c == '\n') break;
        line.push_back(c);
    }
    const std::string prefix = "listening on 127.0.0.1:";
    if (line.rfind(prefix, 0) != 0) return 0;
    return std::atoi(line.c_str() + prefix.size());
}

}  // namespace

DevserverFixture::DevserverFixture() : DevserverFixture(Options{}) {}

DevserverFixture::DevserverFixture(Options options) : options_(std::move(options)) {
    std::random_device random;
    root_ = std::filesystem::temp_directory_path() /
            ("stratovane-devserver-test-" + std::to_string(random()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(root_);
    dataDir_ = options_.dataDir.empty() ? root_ / "data" : options_.dataDir;
    std::filesystem::create_directories(dataDir_);
    logFile_ = root_ / "requests.log";
}

DevserverFixture::~DevserverFixture() {
    stop();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void DevserverFixture::SetUp() {
    ASSERT_TRUE(start()) << "stratovane-devserver did not start: " << binary();
}

void DevserverFixture::TearDown() {
    stop();
}

std::filesystem::path DevserverFixture::binary() {
    return std::filesystem::path(STRATOVANE_BINARY_DIR) / "tools/devserver/stratovane-devserver";
}

bool DevserverFixture::start() {
    if (running()) return true;
    std::vector<std::string> args = {binary().string(),
                                     "--port",
                                     "0",
                                     "--control",
                                     "--data",
                                     dataDir_.string(),
                                     "--log",
                                     logFile_.string(),
                                     "--settings-out",
                                     settingsFile().string()};
    args.insert(args.end(), options_.extraArgs.begin(), options_.extraArgs.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return false;
    pid_t pid = fork();
    if (pid < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        return false;
    }
    if (pid == 0) {
        // The server goes with the test program, even when that one crashes.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        dup2(pipeFds[1], STDOUT_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    pid_ = pid;
    port_ = readPortLine(pipeFds[0]);
    close(pipeFds[0]);
    if (port_ <= 0) {
        stop();
        return false;
    }
    return true;
}

void DevserverFixture::stop() {
    if (pid_ <= 0) return;
    const int status = endChildProcess(pid_);
    lastExitCode_ = WIFEXITED(status)     ? WEXITSTATUS(status)
                    : WIFSIGNALED(status) ? 128 + WTERMSIG(status)
                                          : -1;
    pid_ = -1;
    port_ = 0;
}

bool DevserverFixture::restart() {
    stop();
    return start();
}

std::string DevserverFixture::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

bool DevserverFixture::setFault(const DevserverFault& fault) {
    std::ostringstream json;
    json << "{\"path\":" << jsonText(fault.path) << ",\"delay_ms\":" << fault.delayMs
         << ",\"status\":" << fault.status << ",\"body\":" << jsonText(fault.body)
         << ",\"wrong_type_field\":" << jsonText(fault.wrongTypeField)
         << ",\"drop_connection\":" << (fault.dropConnection ? "true" : "false")
         << ",\"count\":" << fault.count << ",\"hold\":" << (fault.hold ? "true" : "false") << "}";
    return post("__control/fault", json.str(), "application/json").status == 200;
}

bool DevserverFixture::clearFaults() {
    return post("__control/fault/clear", "{}", "application/json").status == 200;
}

bool DevserverFixture::releaseHeld(const std::string& path) {
    return post("__control/release", "{\"path\":" + jsonText(path) + "}", "application/json").status == 200;
}

bool DevserverFixture::reset() {
    return post("__control/reset", "{}", "application/json").status == 200;
}

bool DevserverFixture::setForceUpgrade(const std::string& version, long long build) {
    std::string json = "{\"version\":" + jsonText(version) + ",\"build\":" + std::to_string(build) + "}";
    return post("__control/force_upgrade", json, "application/json").status == 200;
}

std::string DevserverFixture::requestLog() const {
    std::ifstream in(logFile_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

DevserverReply DevserverFixture::get(const std::string& target) const {
    return exchange("GET", target, "", "");
}

DevserverReply DevserverFixture::post(const std::string& target, const std::string& body,
                                      const std::string& contentType) const {
    return exchange("POST", target, body, contentType);
}

DevserverReply DevserverFixture::exchange(const std::string& method, const std::string& target,
                                          const std::string& body, const std::string& contentType) const {
    DevserverReply reply;
    CURL* curl = curl_easy_init();
    if (!curl) {
        reply.error = "curl_easy_init failed";
        return reply;
    }
    std::string url = baseUrl() + target;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    curl_slist* headers = nullptr;
    if (method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        headers = curl_slist_append(headers, ("Content-Type: " + contentType).c_str());
        headers = curl_slist_append(headers, "Expect:");
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    }
    CURLcode code = curl_easy_perform(curl);
    if (code != CURLE_OK) {
        reply.error = curl_easy_strerror(code);
    } else {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
        char* type = nullptr;
        curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type);
        if (type) reply.contentType = type;
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return reply;
}

DevserverFixture* DevserverSuite::shared_ = nullptr;

void DevserverSuite::SetUpTestSuite() {
    shared_ = new DevserverFixture();
    shared_->SetUp();
}

void DevserverSuite::TearDownTestSuite() {
    delete shared_;
    shared_ = nullptr;
}

DevserverFixture& DevserverSuite::devserver() {
    return *shared_;
}

}  // namespace testing_support
