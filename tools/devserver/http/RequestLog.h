#pragma once

#include <cstdio>
#include <mutex>
#include <string>

#include "tools/devserver/Router.h"

namespace devserver {

// One line per request in the --log file: time, method, path, query and form
// pairs and the outcome. Values of secret keys (passwords, keys, tokens,
// device codes) are written as "***".
class RequestLog {
  public:
    RequestLog() = default;
    ~RequestLog();
    RequestLog(const RequestLog&) = delete;
    RequestLog& operator=(const RequestLog&) = delete;

    bool open(const std::string& file);  // appends; false when the file cannot be opened
    void write(const Request& request, const std::string& outcome);
    // Empties the file; the lines written after go on from its start.
    void clear();

    static bool isSecretKey(const std::string& key);
    static std::string line(const Request& request, const std::string& outcome);

  private:
    std::mutex mutex_;
    std::FILE* file_ = nullptr;
};

}  // namespace devserver
