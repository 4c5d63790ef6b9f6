// The devserver's HTTP frame over real loopback HTTP: routing, the JSON 404,
// the request log with its masking, and the control endpoint's faults.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <nlohmann/json.hpp>

#include "support/DevserverFixture.h"

namespace {

using testing_support::DevserverFault;
using testing_support::DevserverSuite;
using Json = nlohmann::json;

class HttpFrameTest : public DevserverSuite {
  protected:
    void SetUp() override { ASSERT_TRUE(devserver().reset()); }
};

TEST_F(HttpFrameTest, MapPageIsSelfContainedHtml) {
    auto reply = devserver().get("api/1_4/map/index.php");
    ASSERT_EQ(reply.error, "");
    EXPECT_EQ(reply.status, 200);
    EXPECT_NE(reply.contentType.find("text/html"), std::string::npos);
    EXPECT_NE(reply.body.find("<title>"), std::string::npos);
    EXPECT_NE(reply.body.find("<svg"), std::string::npos);
    EXPECT_EQ(reply.body.find("http://"), reply.body.find("http://www.w3.org/2000/svg"))
        << "the page loads nothing from outside";
    EXPECT_EQ(reply.body.find("https://"), std::string::npos);
}

TEST_F(HttpFrameTest, DoubledSlashesRouteLikeSingleOnes) {
    auto reply = devserver().get("/api//1_4/map/index.php");
    EXPECT_EQ(reply.status, 200);
}

TEST_F(HttpFrameTest, UnknownPathIsJson404) {
    auto reply = devserver().get("no/such/thing.php?x=1");
    ASSERT_EQ(reply.error, "");
    EXPECT_EQ(reply.status, 404);
    Json body = Json::parse(reply.body, nullptr, false);
    ASSERT_TRUE(body.is_object()) << reply.body;
    EXPECT_EQ(body["error"]["code"], 404);
}

TEST_F(HttpFrameTest, RequestLogMasksSecretsAndKeepsTheRest) {
    devserver().get("api/1_4/map/index.php?access_key=abc123secret&appid=zzz987&place=Milan%20Centre");
    devserver().post("no/such/login.php",
                     "email=ann%40example.com&password=hunter2&device_token=tok555&uuid=u-1");
    devserver().post("api/1_7/login_later.php", "code=dev-code-777&apple_user=apple-888&zip_code=20100");
    std::string log = devserver().requestLog();
    for (const char* secret :
         {"abc123secret", "zzz987", "hunter2", "tok555", "u-1", "dev-code-777", "apple-888"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << " is in the log:\n" << log;
    EXPECT_NE(
        log.find("GET /api/1_4/map/index.php query: access_key=*** appid=*** place=Milan Centre -> 200"),
        std::string::npos)
        << log;
    EXPECT_NE(
        log.find(
            "POST /no/such/login.php form: device_token=*** email=ann@example.com password=*** uuid=***"),
        std::string::npos)
        << log;
    EXPECT_NE(log.find("form: apple_user=*** code=*** zip_code=20100"), std::string::npos) << log;
}

TEST_F(HttpFrameTest, StatusAndBodyFaults) {
    struct Case {
        const char* body;
        int status;
        std::string expectedBody;  // empty: only checked by the lambda below
    };
    const std::string page = devserver().get("api/1_4/map/index.php").body;
    const Case cases[] = {
        {"empty_object", 200, "{}"},
        {"truncated", 200, page.substr(0, page.size() / 2)},
        {"literal text", 503, "literal text"},
        {"", 500, page},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        DevserverFault fault;
        fault.path = "/api/1_4/map/index.php";
        fault.body = c.body;
        fault.status = c.status;
        ASSERT_TRUE(devserver().setFault(fault));
        auto reply = devserver().get("api/1_4/map/index.php");
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.body, c.expectedBody);
    }
    ASSERT_TRUE(devserver().clearFaults());
    EXPECT_EQ(devserver().get("api/1_4/map/index.php").body, page);
}

TEST_F(HttpFrameTest, MalformedAndHtmlBodiesAreNotJson) {
    for (const char* kind : {"malformed", "html"}) {
        DevserverFault fault;
        fault.path = "/api/1_4/map/index.php";
        fault.body = kind;
        ASSERT_TRUE(devserver().setFault(fault));
        auto reply = devserver().get("api/1_4/map/index.php");
        EXPECT_FALSE(Json::accept(reply.body)) << kind;
        EXPECT_FALSE(reply.body.empty()) << kind;
    }
}

TEST_F(HttpFrameTest, CountedFaultAppliesToThatManyRequests) {
    DevserverFault fault;
    fault.path = "/api/1_4/map/index.php";
    fault.status = 502;
    fault.count = 2;
    ASSERT_TRUE(devserver().setFault(fault));
    EXPECT_EQ(devserver().get("api/1_4/map/index.php").status, 502);
    EXPECT_EQ(devserver().get("api/1_4/map/index.php").status, 502);
    EXPECT_EQ(devserver().get("api/1_4/map/index.php").status, 200);
}

TEST_F(HttpFrameTest, PrefixFaultCoversEveryPathBelowIt) {
    DevserverFault fault;
    fault.path = "/api/*";
    fault.status = 418;
    ASSERT_TRUE(devserver().setFault(fault));
    EXPECT_EQ(devserver().get("api/1_4/map/index.php").status, 418);
    EXPECT_EQ(devserver().get("api/other.php").status, 418);
    EXPECT_EQ(devserver().get("elsewhere").status, 404);
}

TEST_F(HttpFrameTest, DroppedConnectionIsATransportError) {
    DevserverFault fault;
    fault.path = "/api/1_4/map/index.php";
    fault.dropConnection = true;
    fault.count = 1;
    ASSERT_TRUE(devserver().setFault(fault));
    auto dropped = devserver().get("api/1_4/map/index.php");
    EXPECT_NE(dropped.error, "");
    auto next = devserver().get("api/1_4/map/index.php");
    EXPECT_EQ(next.error, "");
    EXPECT_EQ(next.status, 200);
}

TEST_F(HttpFrameTest, DelayedReplyStillArrivesWhole) {
    DevserverFault fault;
    fault.path = "/api/1_4/map/index.php";
    fault.delayMs = 300;
    ASSERT_TRUE(devserver().setFault(fault));
    auto reply = devserver().get("api/1_4/map/index.php");
    EXPECT_EQ(reply.status, 200);
    EXPECT_NE(reply.body.find("</html>"), std::string::npos);
}

// A held reply comes when the test lets it go, and only then, however long that takes; other
// paths are answered meanwhile. A released path is answered at once, and a clear or a reset lets
// go of what is held.
TEST_F(HttpFrameTest, AHeldReplyComesOnlyOnceItIsReleased) {
    const std::string path = "/api/1_4/map/index.php";
    auto held = [&] {
        DevserverFault fault;
        fault.path = path;
        fault.hold = true;
        return devserver().setFault(fault);
    };
    auto later = [&] {
        return std::async(std::launch::async, [&] { return devserver().get(path.substr(1)); });
    };

    ASSERT_TRUE(held());
    auto reply = later();
    EXPECT_EQ(devserver().get("api/other.php").status, 404) << "other paths are answered meanwhile";
    EXPECT_EQ(reply.wait_for(std::chrono::seconds(0)), std::future_status::timeout)
        << "it waits for its release";
    ASSERT_TRUE(devserver().releaseHeld(path));
    EXPECT_EQ(reply.get().status, 200);
    EXPECT_EQ(devserver().get(path.substr(1)).status, 200) << "a released path is answered at once";

    struct Case {
        const char* name;
        std::function<bool()> letGo;
    };
    const std::vector<Case> cases = {
        {"cleared", [&] { return devserver().clearFaults(); }},
        {"reset", [&] { return devserver().reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(held());
        auto waiting = later();
        ASSERT_TRUE(c.letGo());
        EXPECT_EQ(waiting.get().status, 200);
    }
}

TEST_F(HttpFrameTest, ResetClearsFaultsAndControlPathsIgnoreThem) {
    DevserverFault fault;
    fault.path = "*";
    fault.status = 500;
    ASSERT_TRUE(devserver().setFault(fault));
    EXPECT_EQ(devserver().get("api/1_4/map/index.php").status, 500);
    ASSERT_TRUE(devserver().reset());
    EXPECT_EQ(devserver().get("api/1_4/map/index.php").status, 200);
}

// A reset starts the request log afresh, so that a test counts only the requests made after it.
TEST_F(HttpFrameTest, ResetClearsTheRequestLog) {
    devserver().get("api/1_4/map/index.php?place=Before");
    ASSERT_NE(devserver().requestLog().find("place=Before"), std::string::npos);
    ASSERT_TRUE(devserver().reset());
    devserver().get("api/1_4/map/index.php?place=After");
    const std::string log = devserver().requestLog();
    EXPECT_EQ(log.find("place=Before"), std::string::npos) << log;
    EXPECT_NE(log.find("GET /api/1_4/map/index.php query: place=After -> 200"), std::string::npos) << log;
}

TEST_F(HttpFrameTest, BadFaultRequestsAreRefused) {
    for (const char* body :
         {"not json", "{}", "{\"path\": 3}", "{\"path\": \"/x\", \"status\": \"500\"}",
          "{\"path\": \"/x\", \"status\": 42}", "{\"path\": \"/x\", \"drop_connection\": 1}"}) {
        EXPECT_EQ(devserver().post("__control/fault", body, "application/json").status, 400) << body;
    }
}

TEST_F(HttpFrameTest, BodiesOverTheTransportLimitAreRefused) {
    std::string body = "id_user=1&name=" + std::string(std::size_t{2} << 20, 'n') + "&surname=x";
    auto reply = devserver().post("api/1_7/user_edit.php", body);
    ASSERT_EQ(reply.error, "");
    EXPECT_EQ(reply.status, 413);
    Json error = Json::parse(reply.body, nullptr, false);
    ASSERT_TRUE(error.is_object()) << reply.body;
    EXPECT_EQ(error["error"]["code"], 413);
}

}  // namespace
