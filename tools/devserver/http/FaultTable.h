#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

// A fault that the test-only control endpoint sets for one path.
struct Fault {
    std::string path;             // "/current"; a trailing "*" matches every path with that prefix
    int delayMs = 0;              // wait before answering
    int status = 0;               // HTTP status to answer with instead of the real one (0: keep)
    std::string body;             // "malformed", "truncated", "html", "empty_object" or a literal body
    std::string wrongTypeField;   // first occurrence of this JSON key gets a value of another type
    bool dropConnection = false;  // send the head, then close the connection without a body
    int count = 0;                // number of requests it applies to; 0: until cleared
};

// The faults in force, by path. Safe to use from every server thread.
class FaultTable {
  public:
    void set(const Fault& fault);  // replaces a fault for the same path
    void clear(const std::string& path);
    void clearAll();
    // The fault for a request to `path`, counting the request against its count.
    std::optional<Fault> take(const std::string& path);

  private:
    static bool matches(const std::string& pattern, const std::string& path);

    std::mutex mutex_;
    std::vector<Fault> faults_;
};

}  // namespace devserver
