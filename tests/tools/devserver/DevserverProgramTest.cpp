// The stratovane-devserver program itself: its command line, the settings
// file it writes for the app, and a clean stop on SIGTERM.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "JsonShape.h"
#include "support/DevserverFixture.h"

namespace {

using devserver_test::Json;
using devserver_test::parse;
using testing_support::DevserverFixture;

int runWith(const std::string& arguments) {
    std::string command = DevserverFixture::binary().string() + " " + arguments + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DevserverProgramTest, BadCommandLinesAreRefused) {
    for (const char* arguments : {"--bogus", "--port", "--port 70000", "--port x", "--now tomorrow"})
        EXPECT_EQ(runWith(arguments), 2) << arguments;
}

TEST(DevserverProgramTest, SigtermStopsItCleanly) {
    DevserverFixture server;
    ASSERT_TRUE(server.start());
    EXPECT_EQ(server.get("api/1_4/map/index.php").status, 200);
    server.stop();
    EXPECT_EQ(server.lastExitCode(), 0);
}

TEST(DevserverProgramTest, WritesTheAppSettingsForItself) {
    auto settingsPath = std::filesystem::temp_directory_path() /
                        ("stratovane-devserver-settings-" + std::to_string(::getpid()) + ".json");
    DevserverFixture server({{}, {"--settings-out", settingsPath.string(), "--weatherstack-key", "ws-test"}});
    ASSERT_TRUE(server.start());
    std::ifstream in(settingsPath);
    std::stringstream text;
    text << in.rdbuf();
    Json settings = parse(text.str());
    ASSERT_TRUE(settings.is_object()) << text.str();
    EXPECT_EQ(settings["BACKEND_BASE_URL"], server.baseUrl());
    EXPECT_EQ(settings["WEATHERSTACK_BASE_URL"], server.baseUrl());
    EXPECT_EQ(settings["WEATHERAPI_BASE_URL"], server.baseUrl());
    EXPECT_EQ(settings["WEATHERSTACK_KEY"], "ws-test");
    EXPECT_EQ(settings["WEATHERAPI_KEY"], "devserver-weatherapi-key");

    // The addresses and keys it names are the ones it answers to.
    std::string key = settings["WEATHERSTACK_KEY"];
    auto current = server.get("current?access_key=" + key + "&query=45.46,9.19");
    EXPECT_TRUE(parse(current.body).contains("current")) << current.body;
    std::string tiles = settings["OPENWEATHERMAP_BASE_URL"];
    std::string appid = settings["OPENWEATHERMAP_KEY"];
    std::string tile = tiles + "/map/pressure_new/1/0/0.png?appid=" + appid;
    EXPECT_EQ(server.get(tile.substr(server.baseUrl().size())).status, 200) << tile;
    std::string style = settings["MAP_STYLE_URL"];
    std::string token = settings["MAP_PUBLIC_TOKEN"];
    EXPECT_EQ(server.get(style.substr(server.baseUrl().size()) + "?access_token=" + token).status, 200)
        << style;
    std::string builtIn = settings["MAP_BASE_STYLE_URL"];
    std::string mapToken = settings["MAP_TOKEN"];
    EXPECT_EQ(
        server.get(builtIn.substr(server.baseUrl().size()) + "dark-v10/style.json?access_token=" + mapToken)
            .status,
        200)
        << builtIn;

    // The simulated device position is one of its cities, and its reverse geocoding names it.
    EXPECT_EQ(settings["SENSORS"], "simulated");
    std::string geocoder = settings["GEOCODER_BASE_URL"];
    std::string lat = settings["SIMULATED_LATITUDE"], lon = settings["SIMULATED_LONGITUDE"];
    auto place = server.get((geocoder + "/reverse?format=json&addressdetails=1&lat=" + lat + "&lon=" + lon)
                                .substr(server.baseUrl().size()));
    EXPECT_EQ(parse(place.body)["address"]["city"], "Milan") << place.body;

    // The sign-in provider answers under the issuer it names.
    std::string issuer = settings["SIGN_IN_ISSUER"];
    auto discovery =
        parse(server.get(issuer.substr(server.baseUrl().size()) + "/.well-known/openid-configuration").body);
    EXPECT_EQ(discovery["issuer"], issuer);
    EXPECT_EQ(settings["SIGN_IN_CLIENT_ID"], "com.quillmoss.Stratovane");
    server.stop();
    std::filesystem::remove(settingsPath);
}

}  // namespace
