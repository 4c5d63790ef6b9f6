#include "platform/net/URLSessionEngine.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/net/URLSessionDataTask.h"

namespace platform::net {

namespace {

constexpr int kMaxEvents = 64;
// The longest the loop sleeps without a reason to wake.
constexpr auto kLongestWait = std::chrono::seconds(1);

}  // namespace

URLSessionEngine::URLSessionEngine(const URLSessionConfiguration& configuration) {
    CurlTransfer::globalInit();
    multi_ = curl_multi_init();
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (epoll_ >= 0 && wake_ >= 0) {
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.fd = wake_;
        epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event);
    }
    if (multi_) {
        long perHost = std::max(1, configuration.httpMaximumConnectionsPerHost);
        curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, perHost);
        curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &URLSessionEngine::onSocket);
        curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
        curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &URLSessionEngine::onTimer);
        curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
    }
}

URLSessionEngine::~URLSessionEngine() {
    // The delivery thread has ended (it holds a reference while it runs).
    if (thread_.joinable()) thread_.detach();
    // Closing the cached connections may still report their sockets: the epoll set goes last.
    if (multi_) curl_multi_cleanup(multi_);
    if (wake_ >= 0) close(wake_);
    if (epoll_ >= 0) close(epoll_);
}

bool URLSessionEngine::start(std::shared_ptr<URLSessionDataTask> task) {
    return post({Action::start, std::move(task)});
}

bool URLSessionEngine::cancel(std::shared_ptr<URLSessionDataTask> task) {
    return post({Action::cancel, std::move(task)});
}

bool URLSessionEngine::post(Command command) {
    std::lock_guard lock(mutex_);
    if (stopping_) return false;
    commands_.push_back(std::move(command));
    if (!threadStarted_) {
        threadStarted_ = true;
        thread_ = std::thread(&URLSessionEngine::run, shared_from_this());
        threadId_ = thread_.get_id();
    } else if (commands_.size() == 1) {
        // One wake-up per batch: the loop takes every queued command at once.
        eventfd_write(wake_, 1);
    }
    return true;
}

void URLSessionEngine::shutdown() {
    std::thread thread;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
        if (!threadStarted_) return;
        eventfd_write(wake_, 1);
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
    epoll_event events[kMaxEvents];
    while (true) {
        std::vector<Command> commands;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            commands.swap(commands_);
        }
        for (auto& command : commands) handle(command);

        Clock::time_point now = Clock::now();
        if (curlDeadline_ <= now) {
            curlDeadline_ = Clock::time_point::max();
            drive(CURL_SOCKET_TIMEOUT, 0);
            now = Clock::now();
        }
        if (nextIdleCheck_ <= now) expireIdle(now);

        // Sleeps until a socket is ready, libcurl's timer, an idle deadline, or a wake-up from
        // post() or shutdown().
        int count = epoll_wait(epoll_, events, kMaxEvents, waitMilliseconds(now));
        for (int i = 0; i < count; ++i) {
            if (events[i].data.fd == wake_) {
                eventfd_t ignored = 0;
                eventfd_read(wake_, &ignored);
                continue;
            }
            int flags = 0;
            if (events[i].events & EPOLLIN) flags |= CURL_CSELECT_IN;
            if (events[i].events & EPOLLOUT) flags |= CURL_CSELECT_OUT;
            if (events[i].events & (EPOLLERR | EPOLLHUP)) flags |= CURL_CSELECT_ERR;
            drive(events[i].data.fd, flags);
        }
        // Without an epoll set (descriptors exhausted at start) starts fail at once; the loop
        // still answers cancels and shutdown.
        if (count < 0 && errno != EINTR) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    dropAll();
}

int URLSessionEngine::waitMilliseconds(Clock::time_point now) const {
    Clock::time_point until = std::min({curlDeadline_, nextIdleCheck_, now + kLongestWait});
    if (until <= now) return 0;
    auto millis = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
    return static_cast<int>(millis);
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
    transfer->startClock();
    if (!multi_ || epoll_ < 0 || curl_multi_add_handle(multi_, easy) != CURLM_OK) {
        task->complete({std::nullopt, std::nullopt, URLError::make(URLError::Code::unknown, "cannot start")});
        return;
    }
    nextIdleCheck_ = std::min(nextIdleCheck_, transfer->idleDeadline());
    running_.emplace(easy, Running{std::move(task), std::move(transfer)});
}

void URLSessionEngine::drive(curl_socket_t socket, int events) {
    int active = 0;
    curl_multi_socket_action(multi_, socket, events, &active);
    collectFinished();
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

// Ends the transfers that have received nothing for their time-out, waiting for a connection
// included, and finds the next moment one may reach its deadline. Arrivals only push deadlines
// later, so nothing can expire before that moment.
void URLSessionEngine::expireIdle(Clock::time_point now) {
    std::vector<CURL*> expired;
    Clock::time_point next = Clock::time_point::max();
    for (const auto& [easy, running] : running_) {
        Clock::time_point deadline = running.transfer->idleDeadline();
        if (deadline <= now)
            expired.push_back(easy);
        else
            next = std::min(next, deadline);
    }
    nextIdleCheck_ = next;
    for (CURL* easy : expired) {
        auto it = running_.find(easy);
        curl_multi_remove_handle(multi_, easy);
        Running done = std::move(it->second);
        running_.erase(it);
        done.task->complete(done.transfer->timedOut());
    }
}

void URLSessionEngine::dropAll() {
    for (auto& [easy, running] : running_) {
        curl_multi_remove_handle(multi_, easy);
        running.task->abandon();
    }
    running_.clear();
    std::vector<Command> commands;
    {
        std::lock_guard lock(mutex_);
        commands.swap(commands_);
    }
    for (auto& command : commands) command.task->abandon();
}

int URLSessionEngine::onSocket(CURL*, curl_socket_t socket, int what, void* engine, void*) {
    auto* self = static_cast<URLSessionEngine*>(engine);
    if (what == CURL_POLL_REMOVE) {
        epoll_ctl(self->epoll_, EPOLL_CTL_DEL, socket, nullptr);
        return 0;
    }
    epoll_event event{};
    event.data.fd = socket;
    if (what == CURL_POLL_IN || what == CURL_POLL_INOUT) event.events |= EPOLLIN;
    if (what == CURL_POLL_OUT || what == CURL_POLL_INOUT) event.events |= EPOLLOUT;
    // A socket number libcurl reuses may still be in the set, or one it closed may be gone.
    if (epoll_ctl(self->epoll_, EPOLL_CTL_MOD, socket, &event) != 0 && errno == ENOENT)
        epoll_ctl(self->epoll_, EPOLL_CTL_ADD, socket, &event);
    return 0;
}

int URLSessionEngine::onTimer(CURLM*, long milliseconds, void* engine) {
    auto* self = static_cast<URLSessionEngine*>(engine);
    self->curlDeadline_ =
        milliseconds < 0 ? Clock::time_point::max() : Clock::now() + std::chrono::milliseconds(milliseconds);
    return 0;
}

}  // namespace platform::net
