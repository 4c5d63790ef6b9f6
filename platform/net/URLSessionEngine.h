#pragma once

#include <curl/curl.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/CurlTransfer.h"

namespace platform::net {

class URLSessionDataTask;

// The delivery thread of one URLSession: a libcurl multi handle driven by a
// thread of its own, started at the first task. Tasks are handed over through
// a locked command list; libcurl is touched only on the delivery thread.
// Internal to platform/net.
class URLSessionEngine : public std::enable_shared_from_this<URLSessionEngine> {
  public:
    URLSessionEngine();
    ~URLSessionEngine();
    URLSessionEngine(const URLSessionEngine&) = delete;
    URLSessionEngine& operator=(const URLSessionEngine&) = delete;

    void start(std::shared_ptr<URLSessionDataTask> task);
    void cancel(std::shared_ptr<URLSessionDataTask> task);

    // Stops the delivery thread: running transfers are dropped and their
    // completions are not called. Waits for a completion that is running,
    // unless called from the delivery thread itself.
    void shutdown();

    bool isDeliveryThread() const;

  private:
    enum class Action { start, cancel };
    struct Command {
        Action action;
        std::shared_ptr<URLSessionDataTask> task;
    };
    struct Running {
        std::shared_ptr<URLSessionDataTask> task;
        std::unique_ptr<CurlTransfer> transfer;
    };

    void post(Command command);
    static void run(std::shared_ptr<URLSessionEngine> self);
    void runLoop();
    void handle(Command& command);
    void collectFinished();
    void dropAll();

    CURLM* multi_ = nullptr;

    mutable std::mutex mutex_;
    std::vector<Command> commands_;
    bool stopping_ = false;
    bool threadStarted_ = false;
    std::thread thread_;
    std::thread::id threadId_;

    // Delivery thread only.
    std::map<CURL*, Running> running_;
};

}  // namespace platform::net
