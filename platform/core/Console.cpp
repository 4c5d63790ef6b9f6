#include "platform/core/Console.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace platform::core {

namespace {
std::mutex gMutex;
std::map<int, std::vector<std::string>> gCaptures;
int gNextCapture = 1;
std::function<void(std::string_view)> gSink;
}  // namespace

void Console::print(std::string_view line) {
    std::lock_guard lock(gMutex);
    if (gSink) {
        gSink(line);
    } else {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    for (auto& [id, lines] : gCaptures) lines.emplace_back(line);
}

void Console::setSink(std::function<void(std::string_view)> sink) {
    std::lock_guard lock(gMutex);
    gSink = std::move(sink);
}

Console::Capture::Capture() {
    std::lock_guard lock(gMutex);
    id_ = gNextCapture++;
    gCaptures[id_];
}

Console::Capture::~Capture() {
    std::lock_guard lock(gMutex);
    gCaptures.erase(id_);
}

std::vector<std::string> Console::Capture::lines() const {
    std::lock_guard lock(gMutex);
    return gCaptures.at(id_);
}

bool Console::Capture::contains(std::string_view fragment) const {
    for (const auto& line : lines())
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace platform::core
