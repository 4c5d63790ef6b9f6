#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include "NetTestSupport.h"
#include "platform/net/URLSession.h"
#include "support/LoopbackHttpServer.h"

using net_test::Catcher;
using net_test::load;
using net_test::requestFor;
using platform::net::URL;
using platform::net::URLError;
using platform::net::URLRequest;
using platform::net::URLSession;
using platform::net::URLSessionConfiguration;
using platform::net::URLSessionDataTask;
using testing_support::LoopbackHttpServer;

namespace {

class URLSessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        http.server().Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Reply", "yes");
            res.set_content("query:" + req.get_param_value("q"), "text/plain");
        });
        http.server().Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body, "text/plain");
        });
        http.server().Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("{\"response\":-1}", "application/json");
        });
        http.server().Get("/empty",
                          [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
        http.server().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            ++slowArrivals;
            http.holdUntilReleased();
            res.set_content("late", "text/plain");
        });
        // Held like /slow; records how many requests wait here at once and from which client ports.
        http.server().Get("/gate", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(gateMutex);
                ++gateArrivals;
                maxAtGate = std::max(maxAtGate, ++atGate);
                gatePorts.insert(req.remote_port);
            }
            http.holdUntilReleased();
            {
                std::lock_guard lock(gateMutex);
                --atGate;
            }
            res.set_content("gate:" + req.get_param_value("n"), "text/plain");
        });
        // A reply that keeps coming: one byte every 100 ms, twelve in all (of a type cpp-httplib
        // does not compress, which would hold the bytes back until the end).
        http.server().Get("/drip", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream",
                                             [](std::size_t offset, httplib::DataSink& sink) {
                                                 if (offset >= 12) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 std::this_thread::sleep_for(std::chrono::milliseconds(100));
                                                 return sink.write("d", 1);
                                             });
        });
        http.server().Get("/moved", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(http.url("/echo?q=moved"));
        });
        http.server().Get("/elsewhere", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("ftp://127.0.0.1/file");
        });
        http.start();
    }

    // Waits (bounded) until a request has reached "/slow".
    bool waitForSlowArrival() {
        for (int i = 0; i < 3000 && slowArrivals == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return slowArrivals > 0;
    }

    // Waits (bounded) until `count` requests have reached "/gate".
    bool waitForGateArrivals(int count) {
        for (int i = 0; i < 3000; ++i) {
            {
                std::lock_guard lock(gateMutex);
                if (gateArrivals >= count) return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    std::atomic<int> slowArrivals{0};
    std::mutex gateMutex;
    int gateArrivals = 0, atGate = 0, maxAtGate = 0;
    std::set<int> gatePorts;
    LoopbackHttpServer http;
    URLSession session;
};

TEST_F(URLSessionTest, GetDeliversBodyStatusAndHeadersOffTheCallingThread) {
    auto delivery = load(session, requestFor(http.url("/echo?q=45.46,9.19")));
    ASSERT_TRUE(delivery);
    EXPECT_FALSE(delivery->error);
    ASSERT_TRUE(delivery->data);
    EXPECT_EQ(*delivery->data, "query:45.46,9.19");
    ASSERT_TRUE(delivery->response);
    EXPECT_EQ(delivery->response->statusCode, 200);
    EXPECT_EQ(delivery->response->value("x-reply"), "yes");
    EXPECT_EQ(delivery->response->value("Content-Type"), "text/plain");
    EXPECT_EQ(delivery->response->url, http.url("/echo?q=45.46,9.19"));
    EXPECT_NE(delivery->thread, std::this_thread::get_id());

    auto requests = http.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].rawQuery, "q=45.46,9.19");
}

TEST_F(URLSessionTest, PostSendsBodyAndHeadersExactly) {
    URLRequest request = requestFor(http.url("/echo"));
    request.httpMethod = "POST";
    request.httpBody = "id_user=42&name=Anna%20%26%20Co";
    request.setValue("application/json; charset=utf-8", "Content-Type");
    request.setValue("first", "X-Trace");
    request.setValue("second, with comma", "X-Trace");  // replaces the first value

    auto delivery = load(session, request);
    ASSERT_TRUE(delivery);
    EXPECT_FALSE(delivery->error);
    EXPECT_EQ(delivery->data, "id_user=42&name=Anna%20%26%20Co");

    auto requests = http.requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& received = requests[0];
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.body, "id_user=42&name=Anna%20%26%20Co");
    EXPECT_EQ(received.headers.count("Content-Type"), 1u);
    EXPECT_EQ(received.headers.find("Content-Type")->second, "application/json; charset=utf-8");
    EXPECT_EQ(received.headers.count("X-Trace"), 1u);
    EXPECT_EQ(received.headers.find("X-Trace")->second, "second, with comma");
    EXPECT_EQ(received.headers.count("Expect"), 0u);
    EXPECT_EQ(received.headers.count("Cookie"), 0u);
}

TEST_F(URLSessionTest, PostWithoutContentTypeIsSentAsAForm) {
    URLRequest request = requestFor(http.url("/echo"));
    request.httpMethod = "POST";
    request.httpBody = "id_user=-1";
    auto delivery = load(session, request);
    ASSERT_TRUE(delivery);
    auto requests = http.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].headers.find("Content-Type")->second, "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[0].params.find("id_user")->second, "-1");
}

TEST_F(URLSessionTest, RepliesOfAnyStatusGiveDataAndResponse) {
    struct Case {
        const char* path;
        int status;
        const char* body;
    };
    for (const Case& c :
         {Case{"/fail", 500, "{\"response\":-1}"}, Case{"/empty", 200, ""}, Case{"/missing", 404, ""}}) {
        auto delivery = load(session, requestFor(http.url(c.path)));
        ASSERT_TRUE(delivery) << c.path;
        EXPECT_FALSE(delivery->error) << c.path;
        ASSERT_TRUE(delivery->response) << c.path;
        EXPECT_EQ(delivery->response->statusCode, c.status) << c.path;
        ASSERT_TRUE(delivery->data) << c.path;  // present even when empty
        EXPECT_EQ(*delivery->data, c.body) << c.path;
    }
}

TEST_F(URLSessionTest, TransportFailuresGiveOnlyAnError) {
    testing_support::DroppingServer dropping;
    struct Case {
        std::string address;
        URLError::Code code;
    };
    const Case cases[] = {
        {"http://127.0.0.1:" + std::to_string(testing_support::closedLoopbackPort()) + "/",
         URLError::Code::cannotConnectToHost},
        {"http://127.0.0.1:" + std::to_string(dropping.port()) + "/", URLError::Code::networkConnectionLost},
        {"http://host.invalid/", URLError::Code::cannotFindHost},
        {"ftp://127.0.0.1/file", URLError::Code::unsupportedURL},
    };
    for (const Case& c : cases) {
        auto delivery = load(session, requestFor(c.address));
        ASSERT_TRUE(delivery) << c.address;
        EXPECT_FALSE(delivery->data) << c.address;
        EXPECT_FALSE(delivery->response) << c.address;
        ASSERT_TRUE(delivery->error) << c.address;
        EXPECT_EQ(delivery->error->code, c.code) << c.address << ": " << delivery->error->description;
        EXPECT_FALSE(delivery->error->description.empty());
    }
}

// A request that is not safe to repeat is never sent twice, with a body or without: when the
// kept-alive connection it went out on dies without a reply, the server may have acted on it, so
// the caller gets the lost connection. A request that only reads is sent again on a new connection.
TEST_F(URLSessionTest, ARequestLostOnAKeptAliveConnectionIsSentAgainOnlyWhenItOnlyReads) {
    struct Case {
        std::string method;
        std::string body;
        std::size_t arrivals;
        bool answered;
    };
    const Case cases[] = {
        {"POST", "name=Oslo", 1, false},   {"POST", "", 1, false},         {"PATCH", "name=Oslo", 1, false},
        {"PATCH", "", 1, false},           {"PUT", "name=Oslo", 1, false}, {"PUT", "", 1, false},
        {"DELETE", "name=Oslo", 1, false}, {"DELETE", "", 1, false},       {"GET", "", 2, true},
    };
    for (const Case& c : cases) {
        const std::string label = c.method + (c.body.empty() ? " without a body" : " with a body");
        testing_support::DropsOnceServer server("/change");
        std::string base = "http://127.0.0.1:" + std::to_string(server.port());
        auto warm = load(session, requestFor(base + "/warm"));
        ASSERT_TRUE(warm && warm->data) << label;

        URLRequest request = requestFor(base + "/change");
        request.httpMethod = c.method;
        request.httpBody = c.body;
        auto delivery = load(session, request);
        ASSERT_TRUE(delivery) << label;
        auto lines = server.requestLines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), c.method + " /change HTTP/1.1"),
                  static_cast<std::ptrdiff_t>(c.arrivals))
            << label;
        if (c.answered) {
            EXPECT_TRUE(delivery->data) << label;
        } else {
            EXPECT_FALSE(delivery->data) << label;
            if (delivery->error) {
                EXPECT_EQ(delivery->error->code, URLError::Code::networkConnectionLost) << label;
            }
        }
    }
}

TEST_F(URLSessionTest, SlowReplyFailsAtTheRequestsTimeLimit) {
    URLRequest request = requestFor(http.url("/slow"));
    request.timeoutInterval = 0.2;
    auto delivery = load(session, request);
    auto synchronous = session.loadSynchronously(request);
    http.release();
    ASSERT_TRUE(delivery);
    EXPECT_FALSE(delivery->data);
    EXPECT_FALSE(delivery->response);
    ASSERT_TRUE(delivery->error);
    EXPECT_EQ(delivery->error->code, URLError::Code::timedOut);
    EXPECT_FALSE(synchronous.data);
    ASSERT_TRUE(synchronous.error);
    EXPECT_EQ(synchronous.error->code, URLError::Code::timedOut);
}

// The time-out bounds each wait for data, not the whole exchange: a reply that keeps arriving
// takes twice the time-out and is delivered whole.
TEST_F(URLSessionTest, AReplyThatKeepsArrivingOutlastsTheTimeOut) {
    URLRequest request = requestFor(http.url("/drip"));
    request.timeoutInterval = 0.6;
    auto delivery = load(session, request);
    ASSERT_TRUE(delivery);
    EXPECT_FALSE(delivery->error) << delivery->error->description;
    EXPECT_EQ(delivery->data, std::string(12, 'd'));
    auto synchronous = session.loadSynchronously(request);
    EXPECT_FALSE(synchronous.error) << synchronous.error->description;
    EXPECT_EQ(synchronous.data, std::string(12, 'd'));
}

TEST_F(URLSessionTest, TasksBeyondTheHostsConnectionLimitWaitAndReuseItsConnections) {
    EXPECT_EQ(URLSession::shared().configuration().httpMaximumConnectionsPerHost, 6);
    URLSessionConfiguration configuration;
    configuration.httpMaximumConnectionsPerHost = 2;
    URLSession limited(configuration);
    constexpr int kCount = 6;
    std::vector<Catcher> catchers(kCount);
    for (int i = 0; i < kCount; ++i)
        limited.dataTask(requestFor(http.url("/gate?n=" + std::to_string(i))), catchers[i].completion())
            ->resume();
    ASSERT_TRUE(waitForGateArrivals(2));
    // Time enough for a third connection to get through, were there no limit.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    {
        std::lock_guard lock(gateMutex);
        EXPECT_EQ(gateArrivals, 2);
    }
    http.release();
    for (int i = 0; i < kCount; ++i) {
        auto delivery = catchers[i].wait();
        ASSERT_TRUE(delivery);
        ASSERT_TRUE(delivery->response) << delivery->error->description;
        EXPECT_EQ(delivery->data, "gate:" + std::to_string(i));
    }
    std::lock_guard lock(gateMutex);
    EXPECT_EQ(maxAtGate, 2);
    EXPECT_LE(gatePorts.size(), 2u) << "the waiting tasks went out on the two connections";
}

TEST_F(URLSessionTest, WaitingForAConnectionCountsTowardsTheTimeOut) {
    URLSessionConfiguration configuration;
    configuration.httpMaximumConnectionsPerHost = 1;
    URLSession single(configuration);
    Catcher first;
    single.dataTask(requestFor(http.url("/slow")), first.completion())->resume();
    ASSERT_TRUE(waitForSlowArrival());

    URLRequest queued = requestFor(http.url("/echo?q=queued"));
    queued.timeoutInterval = 0.2;
    auto late = load(single, queued);
    ASSERT_TRUE(late);
    ASSERT_TRUE(late->error);
    EXPECT_EQ(late->error->code, URLError::Code::timedOut);

    http.release();
    auto held = first.wait();
    ASSERT_TRUE(held);
    EXPECT_EQ(held->data, "late");
    for (const auto& request : http.requests()) EXPECT_NE(request.path, "/echo") << "it never went out";
    // The connection is free again: the next task gets it.
    auto next = load(single, requestFor(http.url("/echo?q=next")));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->data, "query:next");
}

TEST_F(URLSessionTest, RedirectsAreFollowedWithinTheScheme) {
    auto delivery = load(session, requestFor(http.url("/moved")));
    ASSERT_TRUE(delivery);
    ASSERT_TRUE(delivery->response);
    EXPECT_EQ(delivery->response->statusCode, 200);
    EXPECT_EQ(delivery->data, "query:moved");
    EXPECT_EQ(delivery->response->url, http.url("/echo?q=moved"));

    auto other = load(session, requestFor(http.url("/elsewhere")));
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->response);
    ASSERT_TRUE(other->error);
    EXPECT_EQ(other->error->code, URLError::Code::unsupportedURL);
}

TEST_F(URLSessionTest, HeaderWithLineBreakFailsBeforeSending) {
    URLRequest request = requestFor(http.url("/echo"));
    request.setValue("x\r\nX-Injected: 1", "X-Value");
    auto delivery = load(session, request);
    ASSERT_TRUE(delivery);
    ASSERT_TRUE(delivery->error);
    EXPECT_EQ(delivery->error->code, URLError::Code::badRequest);
    EXPECT_TRUE(http.requests().empty());
}

TEST_F(URLSessionTest, CancelEndsARunningOrSuspendedTaskWithCancelled) {
    Catcher running;
    auto task = session.dataTask(requestFor(http.url("/slow")), running.completion());
    task->resume();
    EXPECT_EQ(task->state(), URLSessionDataTask::State::running);
    ASSERT_TRUE(waitForSlowArrival());
    task->cancel();
    auto delivery = running.wait();
    ASSERT_TRUE(delivery);
    ASSERT_TRUE(delivery->error);
    EXPECT_EQ(delivery->error->code, URLError::Code::cancelled);
    EXPECT_FALSE(delivery->data);
    EXPECT_FALSE(delivery->response);
    EXPECT_EQ(task->state(), URLSessionDataTask::State::completed);
    http.release();

    Catcher suspended;
    auto never = session.dataTask(requestFor(http.url("/echo")), suspended.completion());
    never->cancel();
    never->resume();  // too late: a cancelled task does not start
    auto second = suspended.wait();
    ASSERT_TRUE(second);
    ASSERT_TRUE(second->error);
    EXPECT_EQ(second->error->code, URLError::Code::cancelled);
}

TEST_F(URLSessionTest, DroppedHandleStillCompletesAndManyTasksRunAtOnce) {
    constexpr int kCount = 8;
    std::vector<Catcher> catchers(kCount);
    for (int i = 0; i < kCount; ++i) {
        session.dataTask(requestFor(http.url("/echo?q=" + std::to_string(i))), catchers[i].completion())
            ->resume();  // the handle is dropped at once
    }
    for (int i = 0; i < kCount; ++i) {
        auto delivery = catchers[i].wait();
        ASSERT_TRUE(delivery);
        EXPECT_EQ(delivery->data, "query:" + std::to_string(i));
    }
}

TEST_F(URLSessionTest, CompletionRunsOnTheDeliveryThreadAndMayStartTasks) {
    Catcher inner;
    std::atomic<bool> onDeliveryThread{false};
    Catcher outer;
    auto outerCompletion = outer.completion();
    session
        .dataTask(requestFor(http.url("/echo?q=outer")),
                  [&, outerCompletion](auto data, auto response, auto error) {
                      onDeliveryThread = session.isDeliveryThread();
                      session.dataTask(requestFor(http.url("/echo?q=inner")), inner.completion())->resume();
                      outerCompletion(std::move(data), std::move(response), std::move(error));
                  })
        ->resume();
    ASSERT_TRUE(outer.wait());
    auto delivery = inner.wait();
    ASSERT_TRUE(delivery);
    EXPECT_EQ(delivery->data, "query:inner");
    EXPECT_TRUE(onDeliveryThread);
    EXPECT_FALSE(session.isDeliveryThread());
}

TEST_F(URLSessionTest, DestroyingASessionDropsRunningTasks) {
    std::atomic<int> calls{0};
    {
        URLSession shortLived;
        shortLived.dataTask(requestFor(http.url("/slow")), [&](auto, auto, auto) { ++calls; })->resume();
        ASSERT_TRUE(waitForSlowArrival());
    }
    http.release();
    EXPECT_EQ(calls, 0);
}

TEST_F(URLSessionTest, SynchronousLoadBlocksAndGivesTheSameValues) {
    auto ok = session.loadSynchronously(requestFor(http.url("/echo?q=widget")));
    EXPECT_FALSE(ok.error);
    EXPECT_EQ(ok.data, "query:widget");
    ASSERT_TRUE(ok.response);
    EXPECT_EQ(ok.response->statusCode, 200);

    auto failed = session.loadSynchronously(requestFor(http.url("/fail")));
    ASSERT_TRUE(failed.response);
    EXPECT_EQ(failed.response->statusCode, 500);
    EXPECT_EQ(failed.data, "{\"response\":-1}");

    auto refused = session.loadSynchronously(
        requestFor("http://127.0.0.1:" + std::to_string(testing_support::closedLoopbackPort()) + "/"));
    EXPECT_FALSE(refused.data);
    EXPECT_FALSE(refused.response);
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->code, URLError::Code::cannotConnectToHost);
}

// A server with a self-signed certificate for 127.0.0.1: verification is on,
// so the session refuses it and nothing reaches the route.
TEST_F(URLSessionTest, UntrustedCertificateFailsTheLoad) {
    auto folder = std::filesystem::temp_directory_path() / ("net-tls-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::string cert = (folder / "cert.pem").string(), key = (folder / "key.pem").string();
    std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1"
        " -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" +
        key + "' -out '" + cert + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);

    std::atomic<int> served{0};
    httplib::SSLServer tls(cert.c_str(), key.c_str());
    ASSERT_TRUE(tls.is_valid());
    tls.Get("/", [&](const httplib::Request&, httplib::Response& res) {
        ++served;
        res.set_content("secret", "text/plain");
    });
    int port = tls.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { tls.listen_after_bind(); });

    auto address = "https://127.0.0.1:" + std::to_string(port) + "/";
    auto delivery = load(session, requestFor(address));
    auto synchronous = session.loadSynchronously(requestFor(address));
    tls.stop();
    thread.join();
    std::filesystem::remove_all(folder);

    ASSERT_TRUE(delivery);
    EXPECT_FALSE(delivery->data);
    EXPECT_FALSE(delivery->response);
    ASSERT_TRUE(delivery->error);
    EXPECT_EQ(delivery->error->code, URLError::Code::secureConnectionFailed) << delivery->error->description;
    ASSERT_TRUE(synchronous.error);
    EXPECT_EQ(synchronous.error->code, URLError::Code::secureConnectionFailed);
    EXPECT_EQ(served, 0);
}

TEST_F(URLSessionTest, SharedSessionLoads) {
    auto delivery = load(URLSession::shared(), requestFor(http.url("/echo?q=shared")));
    ASSERT_TRUE(delivery);
    EXPECT_EQ(delivery->data, "query:shared");
}

}  // namespace
