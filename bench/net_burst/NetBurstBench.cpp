// A burst of concurrent requests on a URL session against stratovane-devserver, beside the floor:
// the same requests sent one after the other on one kept-alive connection (a single libcurl
// handle, nothing in between). The burst's "x_floor" counter is its time over the floor's.
//
//   bench_net_burst                        # 1,000 requests
//   bench_net_burst --benchmark_filter=100/  # a smaller burst
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "bench/support/Devserver.h"
#include "platform/net/URLSession.h"

namespace {

using platform::net::URL;
using platform::net::URLRequest;
using platform::net::URLSession;

bench::Devserver& devserver() {
    static bench::Devserver server;
    return server;
}

// The i-th request of a burst: current conditions for a spread of places (what the dashboard
// asks for most).
std::string address(int i) {
    return devserver().base() +
           "current?access_key=devserver-weatherstack-key&query=" + std::to_string(35 + i % 20) + ".5," +
           std::to_string(i % 30 - 10) + ".25";
}

double gFloorSeconds = 0;

std::size_t discard(char*, std::size_t size, std::size_t count, void*) {
    return size * count;
}

void BM_OneConnectionInTurn(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    if (devserver().base().empty()) return state.SkipWithError("the devserver did not start");
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &discard);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    double total = 0;
    long connections = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i) {
            curl_easy_setopt(easy, CURLOPT_URL, address(i).c_str());
            long status = 0;
            if (curl_easy_perform(easy) != CURLE_OK ||
                (curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status), status != 200)) {
                curl_easy_cleanup(easy);
                return state.SkipWithError("a request failed");
            }
            long opened = 0;
            curl_easy_getinfo(easy, CURLINFO_NUM_CONNECTS, &opened);
            connections += opened;
        }
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    curl_easy_cleanup(easy);
    gFloorSeconds = total / static_cast<double>(state.iterations());
    state.counters["connections"] =
        static_cast<double>(connections) / static_cast<double>(state.iterations());
}

// range(0) requests spread over range(1) sessions (the app and the widget host side by side),
// all resumed at once.
void BM_SessionBurst(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int sessionCount = static_cast<int>(state.range(1));
    if (devserver().base().empty()) return state.SkipWithError("the devserver did not start");
    std::vector<URLRequest> requests;
    for (int i = 0; i < count; ++i) requests.emplace_back(*URL::parse(address(i)));
    double total = 0;
    int failed = 0;
    for (auto _ : state) {
        // Fresh sessions: their connections are opened inside the burst.
        std::vector<std::unique_ptr<URLSession>> sessions;
        for (int k = 0; k < sessionCount; ++k) sessions.push_back(std::make_unique<URLSession>());
        struct Progress {
            std::mutex mutex;
            std::condition_variable done;
            int finished = 0;
            int failed = 0;
        };
        auto progress = std::make_shared<Progress>();
        auto start = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < requests.size(); ++i) {
            URLSession& session = *sessions[i % sessions.size()];
            session
                .dataTask(requests[i],
                          [progress, count](auto, auto response, auto) {
                              std::lock_guard lock(progress->mutex);
                              if (!response || response->statusCode != 200) ++progress->failed;
                              if (++progress->finished == count) progress->done.notify_all();
                          })
                ->resume();
        }
        {
            std::unique_lock lock(progress->mutex);
            progress->done.wait(lock, [&] { return progress->finished == count; });
            failed += progress->failed;
        }
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    if (failed > 0) state.SkipWithError("some requests failed");
    double mean = total / static_cast<double>(state.iterations());
    if (gFloorSeconds > 0) state.counters["x_floor"] = mean / gFloorSeconds;
}

// Each size runs the floor first, so that the burst after it can be set beside it.
void registerAll() {
    for (int count : {100, 1000}) {
        benchmark::RegisterBenchmark("OneConnectionInTurn", BM_OneConnectionInTurn)
            ->Arg(count)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
        for (int sessions : {1, 3})
            benchmark::RegisterBenchmark("SessionBurst", BM_SessionBurst)
                ->Args({count, sessions})
                ->ArgNames({"", "sessions"})
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(5);
    }
}

}  // namespace

int main(int argc, char** argv) {
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
