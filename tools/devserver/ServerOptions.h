#pragma once

#include <optional>
#include <string>
#include <vector>

namespace devserver {

// The keys the devserver accepts; a request with another key gets the
// service's own wrong-key answer.
struct ServiceKeys {
    std::string weatherstack = "devserver-weatherstack-key";
    std::string weatherapi = "devserver-weatherapi-key";
    std::string openweathermap = "devserver-openweathermap-key";
    std::string mapToken = "devserver-map-token";
    std::string publicMapToken = "devserver-public-map-token";
    // The client id the stand-in sign-in provider knows (the app's build default).
    std::string signInClient = "com.quillmoss.Stratovane";
};

// Command line of stratovane-devserver.
struct ServerOptions {
    int port = 0;                  // --port N; 0 picks a free loopback port
    std::string dataDir;           // --data DIR; empty: a fresh temporary folder
    bool control = false;          // --control: the test-only /__control/ endpoint
    int samplePlaces = 0;          // --sample-places: new accounts get two saved places; --saved-places N: N
    std::string logFile;           // --log FILE: one line per request
    std::string settingsOut;       // --settings-out FILE: the app's settings override file for this server
    std::optional<long long> now;  // --now 2024-06-21T12:00:00Z: a fixed clock (Unix seconds)
    ServiceKeys keys;              // --weatherstack-key, --weatherapi-key, --openweathermap-key,
                                   // --sign-in-client-id

    // Parses argv; on a bad or unknown option fills `error` and returns nothing.
    static std::optional<ServerOptions> parse(const std::vector<std::string>& args, std::string& error);
    static std::string usage();
};

}  // namespace devserver
