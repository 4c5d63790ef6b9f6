#pragma once

#include <curl/curl.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/CurlTransfer.h"
#include "platform/net/URLSessionConfiguration.h"

namespace platform::net {

class URLSessionDataTask;

// The delivery thread of one URLSession: a libcurl multi handle driven through its socket
// interface (an epoll set of the transfers' sockets and libcurl's own timer) by a thread of its
// own, started at the first task. The multi handle keeps at most
// httpMaximumConnectionsPerHost connections to a host; transfers beyond it wait inside libcurl
// until one of them is free and then reuse it. Each running transfer's idle deadline is watched
// here. Tasks are handed over through a locked command list and an eventfd; libcurl is touched
// only on the delivery thread. Internal to platform/net.
class URLSessionEngine : public std::enable_shared_from_this<URLSessionEngine> {
  public:
    explicit URLSessionEngine(const URLSessionConfiguration& configuration);
    ~URLSessionEngine();
    URLSessionEngine(const URLSessionEngine&) = delete;
    URLSessionEngine& operator=(const URLSessionEngine&) = delete;

    // Hand a task to the delivery thread; false once the engine is shutting down, when the
    // task will not be handled.
    bool start(std::shared_ptr<URLSessionDataTask> task);
    bool cancel(std::shared_ptr<URLSessionDataTask> task);

    // Stops the delivery thread: running transfers are dropped (abandoned) and
    // their completions are not called. Waits for a completion that is running,
    // unless called from the delivery thread itself.
    void shutdown();

    bool isDeliveryThread() const;

  private:
    using Clock = CurlTransfer::Clock;
    enum class Action { start, cancel };
    struct Command {
        Action action;
        std::shared_ptr<URLSessionDataTask> task;
    };
    struct Running {
        std::shared_ptr<URLSessionDataTask> task;
        std::unique_ptr<CurlTransfer> transfer;
    };

    bool post(Command command);
    static void run(std::shared_ptr<URLSessionEngine> self);
    void runLoop();
    void handle(Command& command);
    void drive(curl_socket_t socket, int events);
    void collectFinished();
    void expireIdle(Clock::time_point now);
    int waitMilliseconds(Clock::time_point now) const;
    void dropAll();

    static int onSocket(CURL* easy, curl_socket_t socket, int what, void* engine, void* socketData);
    static int onTimer(CURLM* multi, long milliseconds, void* engine);

    CURLM* multi_ = nullptr;
    int epoll_ = -1;
    int wake_ = -1;  // eventfd: commands waiting, or shutdown

    mutable std::mutex mutex_;
    std::vector<Command> commands_;
    bool stopping_ = false;
    bool threadStarted_ = false;
    std::thread thread_;
    std::thread::id threadId_;

    // Delivery thread only.
    std::map<CURL*, Running> running_;
    Clock::time_point curlDeadline_ = Clock::time_point::max();   // libcurl's timer
    Clock::time_point nextIdleCheck_ = Clock::time_point::max();  // no running transfer is idle past it
};

}  // namespace platform::net
