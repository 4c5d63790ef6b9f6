#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

// A fault that the test-only control endpoint sets for one path.
struct Fault {
    std::string path;              // "/current"; a trailing "*" matches every path with that prefix
    int delayMs = 0;               // wait before answering
    int status = 0;                // HTTP status to answer with instead of the real one (0: keep)
    std::string body;              // "malformed", "truncated", "html", "empty_object" or a literal body
    std::string wrongTypeField;    // first occurrence of this JSON key gets a value of another type
    bool dropConnection = false;   // send the head, then close the connection without a body
    int count = 0;                 // number of requests it applies to; 0: until cleared
    bool hold = false;             // answer only once the path is released (or the fault cleared)
    std::uint64_t holdTicket = 0;  // set by the table: which setting of a held fault took the request
};

// The faults in force, by path. Safe to use from every server thread.
//
// A held fault keeps the requests it takes waiting until its path is released: a test holds a
// reply for as long as it needs, whatever the machine's speed, where a delay would only guess.
// A release before the request arrives lets it through at once; clearing the fault, a reset and
// the server's stop release every request held for it.
class FaultTable {
  public:
    void set(const Fault& fault);  // replaces a fault for the same path
    void clear(const std::string& path);
    void clearAll();
    // The fault for a request to `path`, counting the request against its count.
    std::optional<Fault> take(const std::string& path);

    // Lets go of the requests held by the fault set for `path`, and of those it takes later.
    void release(const std::string& path);
    // Lets go of every held request, now and for good (the server stops).
    void releaseForGood();
    // Waits while `fault` (as `take` gave it) holds its request.
    void waitWhileHeld(const Fault& fault);

  private:
    static bool matches(const std::string& pattern, const std::string& path);

    std::mutex mutex_;
    std::vector<Fault> faults_;
    std::condition_variable released_;
    std::map<std::string, std::uint64_t> holding_;  // by path: the ticket of the held fault not yet released
    std::uint64_t lastTicket_ = 0;
    bool stopped_ = false;
};

}  // namespace devserver
