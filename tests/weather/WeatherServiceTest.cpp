/*
 * Runs each WeatherService operation in a common table against a local devserver and checks on
 * which thread its completion runs and whether it gets any data. Operations reduce their differing
 * completion arguments to two flags, all present and any present, which an Outcome stores along
 * with the place of delivery. The tests steer replies through settings and through faults set on
 * the devserver, which must be in place before the request goes out. Completions may run on
 * another thread, so shared results are atomics or sit behind a mutex, and each test waits before
 * reading them.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

#include "ReplyWaiter.h"
#include "WeatherServiceSettings.h"
#include "platform/core/Clock.h"
#include "platform/core/Console.h"
#include "platform/net/URLSession.h"
#include "support/DevserverFixture.h"
#include "weather/WeatherService.h"

using platform::core::Date;
using testing_support::DevserverFault;

namespace {

// Being thread_local, it stays false on other threads, so a completion that runs elsewhere during
// the call is not mistaken for one made inside it.
thread_local bool tCalling = false;  // set while the test thread is inside an operation call

// The order matters: the test thread both makes the calls and drains the main queue, so the flag
// for a call in progress is tested first. What fits none of the three known places is reported as
// otherThread.
Delivery currentDelivery() {
    if (tCalling) return Delivery::atOnce;
    if (ReplyWaiter::draining()) return Delivery::mainQueue;
    if (platform::net::URLSession::shared().isDeliveryThread()) return Delivery::deliveryThread;
    return Delivery::otherThread;
}

// What one operation's completion saw.
struct Outcome {
    std::atomic<int> calls{0};
    std::atomic<Delivery> where{Delivery::none};
    std::atomic<bool> allPresent{false};
    std::atomic<bool> anyPresent{false};

    void record(bool all, bool any) {
        where = currentDelivery();
        allPresent = all;
        anyPresent = any;
        // Must stay last. The waiting thread polls calls and reads the other members once it is
        // above zero, so they have to be stored by then.
        ++calls;
    }
};

using Report = std::function<void(bool all, bool any)>;
struct Operation {
    const char* name;
    const char* path;       // where the devserver answers it
    const char* goodReply;  // a body that decodes
    // Starts the operation and turns its completion's optionals into the two flags. With one of
    // two values present, for example, all is false and any is true.
    std::function<void(const WeatherService&, Report)> run;
};

const char* const kAir =
    R"({"co": 1, "no2": 2, "o3": 3, "so2": 4, "pm2_5": 5, "pm10": 6, "us-epa-index": 1, "gb-defra-index": 1})";

// Two places, so the list forms have more than one slot to fill.
const std::vector<WeatherService::Place> kTwoPlaces = {{"45.46", "9.19"}, {"41.9", "12.5"}};

std::vector<Operation> operations() {
    // Static because the table keeps only c_str() pointers, which must outlive this function.
    static const std::string air =
        std::string(R"({"location": {}, "current": {"air_quality": )") + kAir + "}}";
    // The entries come with id 2 before id 1, so even the plain good reply is out of place order.
    static const std::string bulk =
        std::string(R"({"bulk": [{"query": {"custom_id": "2", "location": {}, "current": {"air_quality": )") +
        kAir + R"(}}}, {"query": {"custom_id": "1", "location": {}, "current": {"air_quality": )" + kAir +
        "}}}]}";
    return {
        {"getWeatherApiCurrent", "/v1/current.json", air.c_str(),
         [](const WeatherService& s, Report r) {
             s.getWeatherApiCurrent("45.46", "9.19", [r](auto l, auto c) { r(l && c, l || c); });
         }},
        {"getWeatherApiCurrentBulk", "/v1/current.json", bulk.c_str(),
         [](const WeatherService& s, Report r) {
             s.getWeatherApiCurrentBulk(kTwoPlaces, [r](auto l, auto c) { r(l && c, l || c); });
         }},
        {"getCurrent", "/current", R"({"current": {}, "location": {}})",
         [](const WeatherService& s, Report r) {
             // With a single value, all and any are the same.
             s.getCurrent("45.46,9.19", [r](auto c) { r(c.has_value(), c.has_value()); });
         }},
        {"getCurrentArr", "/current", R"({"current": {}, "location": {}})",
         [](const WeatherService& s, Report r) {
             s.getCurrentArr("45.46", "9.19", [r](auto c, auto l) { r(c && l, c || l); });
         }},
        {"getCurrentArrMulti", "/current",
         R"([{"current": {}, "location": {}}, {"current": {}, "location": {}}])",
         [](const WeatherService& s, Report r) {
             s.getCurrentArrMulti(kTwoPlaces, [r](auto c, auto l) { r(c && l, c || l); });
         }},
        {"getForecastArr", "/forecast", R"({"current": {}, "forecast": {}, "location": {}})",
         [](const WeatherService& s, Report r) {
             s.getForecastArr("45.46", "9.19", 3,
                              [r](auto c, auto f, auto l) { r(c && f && l, c || f || l); });
         }},
        {"getForecastArrMulti", "/forecast", R"([{"current": {}, "forecast": {}, "location": {}}])",
         [](const WeatherService& s, Report r) {
             // Two places are asked for, but the good reply holds one entry; the tests still
             // expect values from it.
             s.getForecastArrMulti(kTwoPlaces, 3,
                                   [r](auto c, auto f, auto l) { r(c && f && l, c || f || l); });
         }},
        {"getAstro", "/api/1_6/astro/index.php", R"([{"astro": {}}, {"astro": {}}])",
         [](const WeatherService& s, Report r) {
             s.getAstro({"1", "2"}, kTwoPlaces, [r](auto a) { r(a.has_value(), a.has_value()); });
         }},
        {"getAstroDays", "/api/1_6/astro/days.php", R"([{}, {}])",
         [](const WeatherService& s, Report r) {
             s.getAstroDays(Date::now(), kTwoPlaces[0], 10, [r](auto a) { r(a.has_value(), a.has_value()); });
         }},
        {"searchLocation", "/autocomplete", R"({"request": {}, "results": []})",
         [](const WeatherService& s, Report r) {
             s.searchLocation("Rome", [r](auto a) { r(a.has_value(), a.has_value()); });
         }},
    };
}

// A loopback port that nothing listens on.
int closedPort() {
    // The port is left at zero in the address, so bind lets the system choose a free one.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    // Reads back the address with the port the system chose; before this call the structure still
    // holds port zero.
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    // Without a listen call the port never accepts connections, and after the close it is free
    // again, so a connection attempt is refused.
    close(fd);
    // The port is stored in network byte order and has to be turned round before it is printed
    // into an address.
    return ntohs(address.sin_port);
}

class WeatherServiceTest : public testing_support::DevserverSuite {
  protected:
    // Resetting the devserver first keeps a fault or log entry of an earlier test from reaching
    // this one. The settings are redirected only once that has worked.
    void SetUp() override {
        ASSERT_TRUE(devserver().reset());
        settings = std::make_unique<WeatherServiceSettings>(devserver().baseUrl());
    }
    // Restores the previous settings at the end of each test.
    void TearDown() override { settings.reset(); }

    // Runs the operation and waits for its completion.
    void run(const Operation& operation, Outcome& outcome) {
        WeatherService service;
        // Raised only around the call itself. Lowering it before the wait is what lets a later
        // completion on this thread count as mainQueue and not atOnce.
        tCalling = true;
        operation.run(service, [&outcome](bool all, bool any) { outcome.record(all, any); });
        tCalling = false;
        // The completion holds a reference to the caller's outcome, so this waits for it before
        // returning. A completion made at once has already satisfied the condition.
        ASSERT_TRUE(waiter.runUntil([&] { return outcome.calls > 0; })) << operation.name;
        // Gives work still on the main queue a chance to run, so that a second completion call
        // shows up in the count below.
        waiter.drain();
        EXPECT_EQ(outcome.calls, 1) << operation.name;
    }

    // Declared before waiter, which is initialised from it; members are built in declaration
    // order.
    std::shared_ptr<platform::core::ManualMainQueue> queue = platform::core::ManualMainQueue::installNew();
    ReplyWaiter waiter{queue};
    std::unique_ptr<WeatherServiceSettings> settings;
};

}  // namespace

// The space in the address keeps it from being a valid URL, so no request can start. Each
// completion must then run before the operation returns, with nothing in it.
TEST_F(WeatherServiceTest, AnAddressThatIsNoUrlAnswersNothingAtOnce) {
    for (const char* name : {"WEATHERSTACK_BASE_URL", "WEATHERAPI_BASE_URL", "BACKEND_BASE_URL"})
        WeatherServiceSettings::set(name, "no address/");
    for (const auto& operation : operations()) {
        Outcome outcome;
        run(operation, outcome);
        EXPECT_EQ(outcome.where, Delivery::atOnce) << operation.name;
        EXPECT_FALSE(outcome.anyPresent) << operation.name;
    }
}

// Covers two failures per operation: a refused connection and one cut off during the reply. Both
// must be reported on the main queue, unlike a reply that arrives whole.
TEST_F(WeatherServiceTest, TransportFailuresAnswerNothingOnTheMainQueue) {
    // One unused port serves for the whole loop.
    const std::string nobody = "http://127.0.0.1:" + std::to_string(closedPort()) + "/";
    for (const auto& operation : operations()) {
        // The addresses are set anew in each round because the second half of the round points
        // them back at the devserver.
        Outcome refused;
        for (const char* name : {"WEATHERSTACK_BASE_URL", "WEATHERAPI_BASE_URL", "BACKEND_BASE_URL"})
            WeatherServiceSettings::set(name, nobody);
        run(operation, refused);
        EXPECT_EQ(refused.where, Delivery::mainQueue) << operation.name;
        EXPECT_FALSE(refused.anyPresent) << operation.name;

        // A connection that breaks before the body has come.
        for (const char* name : {"WEATHERSTACK_BASE_URL", "WEATHERAPI_BASE_URL", "BACKEND_BASE_URL"})
            WeatherServiceSettings::set(name, devserver().baseUrl());
        DevserverFault fault;
        fault.path = operation.path;
        fault.status = 200;
        // The body would decode if it came through whole, so the missing data can only come from
        // the broken connection.
        fault.body = operation.goodReply;
        fault.dropConnection = true;
        // One fault for one request: each round sets its own just before running the operation.
        fault.count = 1;
        ASSERT_TRUE(devserver().setFault(fault));
        Outcome dropped;
        run(operation, dropped);
        EXPECT_EQ(dropped.where, Delivery::mainQueue) << operation.name;
        EXPECT_FALSE(dropped.anyPresent) << operation.name;
    }
}

// A 500 with a decodable body must deliver the same data as a 200, which shows that the operations
// go by the body and not by the status.
TEST_F(WeatherServiceTest, RepliesAnswerOnTheDeliveryThreadWhateverTheirStatus) {
    for (const auto& operation : operations()) {
        for (int status : {200, 500}) {
            DevserverFault fault;
            fault.path = operation.path;
            fault.status = status;
            fault.body = operation.goodReply;
            fault.count = 1;
            ASSERT_TRUE(devserver().setFault(fault));
            Outcome outcome;
            run(operation, outcome);
            EXPECT_EQ(outcome.where, Delivery::deliveryThread) << operation.name << " " << status;
            EXPECT_TRUE(outcome.allPresent) << operation.name << " " << status;
        }
    }
}

// The replies arrive, so delivery stays on the delivery thread; only the content is missing. The
// last body is well-formed JSON that lacks the expected keys, so it must fail at decoding and not
// at parsing.
TEST_F(WeatherServiceTest, UndecodableRepliesAnswerNothingOnTheDeliveryThread) {
    for (const auto& operation : operations()) {
        for (const char* body :
             {"html", "malformed", "truncated", "empty_object",
              R"({"success": false, "error": {"code": 101, "type": "invalid_access_key"}})"}) {
            DevserverFault fault;
            fault.path = operation.path;
            fault.status = 200;
            fault.body = body;
            fault.count = 1;
            ASSERT_TRUE(devserver().setFault(fault));
            Outcome outcome;
            run(operation, outcome);
            EXPECT_EQ(outcome.where, Delivery::deliveryThread) << operation.name << " " << body;
            EXPECT_FALSE(outcome.anyPresent) << operation.name << " " << body;
        }
    }
}

TEST_F(WeatherServiceTest, ListFormsAnsweredByOneObjectGiveNothing) {
    WeatherService service;
    // Both faults are set before either request starts. They have different paths, so the two
    // requests can run side by side.
    for (const char* path : {"/current", "/forecast"}) {
        DevserverFault fault;
        fault.path = path;
        fault.status = 200;
        // The single forms accept this object, as the operation table shows; the list forms need
        // an array and must report nothing.
        fault.body = R"({"current": {}, "forecast": {}, "location": {}})";
        fault.count = 1;
        ASSERT_TRUE(devserver().setFault(fault));
    }
    Outcome current, forecast;
    service.getCurrentArrMulti(kTwoPlaces, [&](auto c, auto l) { current.record(c && l, c || l); });
    service.getForecastArrMulti(kTwoPlaces, 3,
                                [&](auto c, auto f, auto l) { forecast.record(c && f && l, c || f || l); });
    // Waits for both, since each completion writes to a local of this function.
    ASSERT_TRUE(waiter.runUntil([&] { return current.calls > 0 && forecast.calls > 0; }));
    EXPECT_FALSE(current.anyPresent);
    EXPECT_FALSE(forecast.anyPresent);
}

// The error object takes the first slot and the good place the second. The good one must keep its
// position, with an empty entry before it, so that results still line up with the places asked
// for.
TEST_F(WeatherServiceTest, ListFormsDeliverTheGoodPlacesOfAReplyWithAnErrorInOneSlot) {
    const std::string error = R"({"success": false, "error": {"code": 601, "type": "missing_query"}})";
    const std::string good = R"({"current": {"temperature": 21}, "forecast": {"d": {"date_epoch": 1}},)"
                             R"( "location": {"timezone_id": "Europe/Rome"}})";
    for (const char* path : {"/current", "/forecast"}) {
        DevserverFault fault;
        fault.path = path;
        fault.status = 200;
        fault.body = "[" + error + "," + good + "]";
        fault.count = 1;
        ASSERT_TRUE(devserver().setFault(fault));
    }
    WeatherService service;
    // Guards the vectors, which the completions may fill from another thread while this one waits.
    std::mutex mutex;
    std::vector<std::optional<double>> current, forecast;
    std::vector<std::size_t> days;
    std::atomic<int> calls{0};
    service.getCurrentArrMulti(kTwoPlaces, [&](auto c, auto l) {
        std::lock_guard lock(mutex);
        if (c && l)
            for (const auto& one : *c) current.push_back(one.temperature);
        // Counted after the values are stored, and outside the if, so the wait also ends when
        // nothing was delivered.
        ++calls;
    });
    service.getForecastArrMulti(kTwoPlaces, 3, [&](auto c, auto f, auto l) {
        std::lock_guard lock(mutex);
        if (c && f && l) {
            for (const auto& one : *c) forecast.push_back(one.temperature);
            for (const auto& one : *f) days.push_back(one.days.size());
        }
        ++calls;
    });
    ASSERT_TRUE(waiter.runUntil([&] { return calls == 2; }));
    // Taking the lock waits until the last completion has let go of it, as the count rises while
    // the lock is still held.
    std::lock_guard lock(mutex);
    // The error slot has no temperature, and the good slot has the 21 from its reply.
    const std::vector<std::optional<double>> expected{std::nullopt, 21.0};
    EXPECT_EQ(current, expected);
    EXPECT_EQ(forecast, expected);
    // The error slot has zero days; the good one has a single key, "d", in its forecast and so one
    // day.
    EXPECT_EQ(days, (std::vector<std::size_t>{0, 1}));
}

// Ids count from 1 in the order of the places. The reply has id 3, an entry without an id, then id
// 1, so slots 0 and 2 are filled and slot 1 stays empty.
TEST_F(WeatherServiceTest, BulkRepliesComeBackInPlaceOrder) {
    // The id argument is a raw piece of JSON with its own trailing comma, so passing "" leaves the
    // key out altogether.
    auto named = [&](const std::string& id, const std::string& name) {
        std::string text = std::string(R"({"query": {)") + id + R"("location": {"name": ")" + name +
                           R"("}, "current": {"air_quality": )" + kAir + "}}}";
        return text;
    };
    DevserverFault fault;
    fault.path = "/v1/current.json";
    fault.status = 200;
    fault.body = R"({"bulk": [)" + named(R"("custom_id": "3", )", "third") + "," + named("", "no id") + "," +
                 named(R"("custom_id": "1", )", "first") + "]}";
    fault.count = 1;
    ASSERT_TRUE(devserver().setFault(fault));

    WeatherService service;
    std::mutex mutex;
    std::vector<std::string> names;
    std::atomic<bool> done{false};
    service.getWeatherApiCurrentBulk({{"1", "1"}, {"2", "2"}, {"3", "3"}},
                                     [&](auto locations, auto currents) {
                                         std::lock_guard lock(mutex);
                                         // An empty slot is written as "(none)" and a filled slot
                                         // without a name as "?", so the two cannot be confused in
                                         // the comparison.
                                         if (locations && currents)
                                             for (const auto& slot : *locations)
                                                 names.push_back(slot ? slot->name.value_or("?") : "(none)");
                                         // Set last, still under the lock, so the names are
                                         // complete when the test thread gets the mutex.
                                         done = true;
                                     });
    ASSERT_TRUE(waiter.runUntil([&] { return done.load(); }));
    std::lock_guard lock(mutex);
    EXPECT_EQ(names, (std::vector<std::string>{"first", "(none)", "third"}));
}

// The text contains &, = and +, which have meanings of their own in a query string. Unescaped, the
// part after & would arrive as a separate parameter.
TEST_F(WeatherServiceTest, SearchTextArrivesWholeAndKeysAreNeverLogged) {
    // Created before the request so that what is printed while it runs is captured.
    platform::core::Console::Capture console;
    WeatherService service;
    std::atomic<bool> done{false};
    service.searchLocation("Rome & co=1+2", [&](auto) { done = true; });
    ASSERT_TRUE(waiter.runUntil([&] { return done.load(); }));
    auto log = devserver().requestLog();
    EXPECT_NE(log.find("GET /autocomplete"), std::string::npos) << log;
    // The log is expected to show the query as decoded by the server, so the text has to match
    // character for character.
    EXPECT_NE(log.find("query=Rome & co=1+2"), std::string::npos) << log;
    for (const auto& line : console.lines()) {
        EXPECT_EQ(line.find(WeatherServiceSettings::kWeatherstackKey), std::string::npos) << line;
        EXPECT_EQ(line.find(WeatherServiceSettings::kWeatherApiKey), std::string::npos) << line;
    }
}

// Tries a null completion on two paths: a reply that decodes, and an address that cannot be used.
TEST_F(WeatherServiceTest, AnEmptyCompletionIsHarmless) {
    WeatherService service;
    DevserverFault fault;
    fault.path = "/forecast";
    fault.status = 200;
    fault.body = R"({"current": {}, "forecast": {}, "location": {}})";
    fault.count = 1;
    ASSERT_TRUE(devserver().setFault(fault));
    // There is no completion to wait on, so the reply to this request cannot be observed directly.
    service.getForecastArr("45.46", "9.19", 3, nullptr);
    // A second request behind it tells when the first has been handled.
    std::atomic<bool> done{false};
    service.getAstroDays(Date::now(), kTwoPlaces[0], 1, [&](auto) { done = true; });
    ASSERT_TRUE(waiter.runUntil([&] { return done.load(); }));
    // From here the operation answers inside the call, so returning from it is already the proof
    // and no wait is needed.
    WeatherServiceSettings::set("WEATHERSTACK_BASE_URL", "no address/");
    service.getCurrent("x", nullptr);
}
