#include "platform/net/URLSessionEngine.h"

#include "platform/net/URLSessionDataTask.h"

namespace platform::net {

URLSessionEngine::URLSessionEngine() {
    CurlTransfer::globalInit();
    multi_ = curl_multi_init();
}

URLSessionEngine::~URLSessionEngine() {
    // The delivery thread has ended (it holds a reference while it runs).
    if (thread_.joinable()) thread_.detach();
    if (multi_) curl_multi_cleanup(multi_);
}

void URLSessionEngine::start(std::shared_ptr<URLSessionDataTask> task) {
    post({Action::start, std::move(task)});
}

void URLSessionEngine::cancel(std::shared_ptr<URLSessionDataTask> task) {
    post({Action::cancel, std::move(task)});
}

void URLSessionEngine::post(Command command) {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    commands_.push_back(std::move(command));
    if (!threadStarted_) {
        threadStarted_ = true;
        thread_ = std::thread(&URLSessionEngine::run, shared_from_this());
        threadId_ = thread_.get_id();
    } else {
        curl_multi_wakeup(multi_);
    }
}

void URLSessionEngine::shutdown() {
    std::thread thread;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
        if (!threadStarted_) return;
        curl_multi_wakeup(multi_);
        thread = std::move(thread_);
    }
    if (thread.get_id() == std::this_thread::get_id()) {
        // Shut down from one of its own completions: the thread ends by itself
        // once that completion returns.
        thread.detach();
    } else if (thread.joinable()) {
        thread.join();
    }
}

bool URLSessionEngine::isDeliveryThread() const {
    std::lock_guard lock(mutex_);
    return threadStarted_ && threadId_ == std::this_thread::get_id();
}

void URLSessionEngine::run(std::shared_ptr<URLSessionEngine> self) {
    self->runLoop();
}

void URLSessionEngine::runLoop() {
    while (true) {
        std::vector<Command> commands;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            commands.swap(commands_);
        }
        for (auto& command : commands) handle(command);

        int active = 0;
        curl_multi_perform(multi_, &active);
        collectFinished();

        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            if (!commands_.empty()) continue;
        }
        // Sleeps until a socket is ready, libcurl's next timeout, or a wake-up
        // from post() or shutdown().
        curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    dropAll();
}

void URLSessionEngine::handle(Command& command) {
    auto& task = command.task;
    if (command.action == Action::cancel) {
        for (auto it = running_.begin(); it != running_.end(); ++it) {
            if (it->second.task == task) {
                curl_multi_remove_handle(multi_, it->first);
                running_.erase(it);
                break;
            }
        }
        task->complete({std::nullopt, std::nullopt, URLError::make(URLError::Code::cancelled)});
        return;
    }
    // A start: a task cancelled in the meantime has its cancel command queued
    // behind this one, and is ended by it.
    if (task->state() != URLSessionDataTask::State::running) return;
    auto [transfer, error] = CurlTransfer::make(task->originalRequest());
    if (!transfer) {
        task->complete({std::nullopt, std::nullopt, error});
        return;
    }
    CURL* easy = transfer->handle();
    if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
        task->complete({std::nullopt, std::nullopt, URLError::make(URLError::Code::unknown, "cannot start")});
        return;
    }
    running_.emplace(easy, Running{std::move(task), std::move(transfer)});
}

void URLSessionEngine::collectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        CURLcode code = message->data.result;
        auto it = running_.find(easy);
        if (it == running_.end()) continue;
        curl_multi_remove_handle(multi_, easy);
        Running done = std::move(it->second);
        running_.erase(it);
        done.task->complete(done.transfer->finish(code));
    }
}

void URLSessionEngine::dropAll() {
    for (auto& [easy, running] : running_) curl_multi_remove_handle(multi_, easy);
    running_.clear();
    std::lock_guard lock(mutex_);
    commands_.clear();
}

}  // namespace platform::net
