#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/net/URL.h"
#include "platform/net/URLRequest.h"
#include "platform/net/URLResult.h"
#include "platform/net/URLSessionConfiguration.h"
#include "platform/net/URLSessionDataTask.h"

namespace platform::net {

class URLSessionEngine;

// HTTP loading over libcurl. Every session has one delivery thread, started at
// its first task and stopped when the session is destroyed (the shared one at
// process exit). Completions run on that thread, never on the main queue;
// callers hop to the main queue themselves where their models need it.
//
//   auto task = URLSession::shared().dataTask(request,
//       [](std::optional<std::string> data, std::optional<HTTPURLResponse> response,
//          std::optional<URLError> error) {
//           if (!data || error) return;          // transport failure
//           if (response->statusCode != 200) ...  // a reply all the same: data holds its body
//       });
//   task->resume();
//
// A session keeps at most configuration().httpMaximumConnectionsPerHost
// connections open to one host; further tasks for it wait for one of them and
// reuse it. A request's time-out bounds each wait for data: for a connection,
// for the reply, between two pieces of it.
//
// TLS certificates and host names are always verified; redirects are followed
// within the request's scheme only; no cookies are kept.
class URLSession {
  public:
    URLSession() : URLSession(URLSessionConfiguration{}) {}
    explicit URLSession(URLSessionConfiguration configuration);
    // Stops the delivery thread. Tasks still running are dropped without
    // calling their completions.
    ~URLSession();
    URLSession(const URLSession&) = delete;
    URLSession& operator=(const URLSession&) = delete;

    // The process-wide session, with the default configuration.
    static URLSession& shared();

    const URLSessionConfiguration& configuration() const { return configuration_; }

    std::shared_ptr<URLSessionDataTask> dataTask(URLRequest request, DataTaskCompletion completion);
    // A GET of `url` with the default time limit of 60 seconds.
    std::shared_ptr<URLSessionDataTask> dataTask(const URL& url, DataTaskCompletion completion);

    // Loads `request` on the calling thread and returns when it has ended,
    // with the same three values a completion would receive. For code that
    // must answer synchronously (the widget extension's timeline).
    URLResult loadSynchronously(const URLRequest& request) const;

    // Whether the calling thread is this session's delivery thread.
    bool isDeliveryThread() const;

    // How many tasks of all sessions are in flight: resumed (or cancelled before they ran) and
    // not yet through their completion. A task leaves the count only once its completion has
    // returned, so what the completion posted (a mainAsync) is already queued when it does; a
    // task its session dropped leaves it at the drop. Synchronous loads are not tasks: they
    // are over when they return. Safe to read on any thread.
    static std::size_t tasksInFlight();

  private:
    URLSessionConfiguration configuration_;
    std::shared_ptr<URLSessionEngine> engine_;
    std::atomic<std::uint64_t> nextIdentifier_{1};
};

}  // namespace platform::net
