#include "tools/devserver/ServerOptions.h"

#include <charconv>

#include "tools/devserver/ServerClock.h"
#include "tools/devserver/backend/SamplePlaces.h"

namespace devserver {

std::optional<ServerOptions> ServerOptions::parse(const std::vector<std::string>& args, std::string& error) {
    ServerOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--control") {
            options.control = true;
        } else if (arg == "--sample-places") {
            options.samplePlaces = 2;
        } else if (arg == "--saved-places") {
            if (!value(text)) return std::nullopt;
            int count = -1;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), count);
            if (ec != std::errc() || end != text.data() + text.size() || count < 0 ||
                count > static_cast<int>(SamplePlaces::places().size())) {
                error = "--saved-places takes a number from 0 to " +
                        std::to_string(SamplePlaces::places().size());
                return std::nullopt;
            }
            options.samplePlaces = count;
        } else if (arg == "--port") {
            if (!value(text)) return std::nullopt;
            int port = -1;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
            if (ec != std::errc() || end != text.data() + text.size() || port < 0 || port > 65535) {
                error = "--port takes a number from 0 to 65535";
                return std::nullopt;
            }
            options.port = port;
        } else if (arg == "--data") {
            if (!value(options.dataDir)) return std::nullopt;
        } else if (arg == "--log") {
            if (!value(options.logFile)) return std::nullopt;
        } else if (arg == "--settings-out") {
            if (!value(options.settingsOut)) return std::nullopt;
        } else if (arg == "--now") {
            if (!value(text)) return std::nullopt;
            options.now = ServerClock::parseIso(text);
            if (!options.now) {
                error = "--now takes a UTC time such as 2024-06-21T12:00:00Z";
                return std::nullopt;
            }
        } else if (arg == "--weatherstack-key") {
            if (!value(options.keys.weatherstack)) return std::nullopt;
        } else if (arg == "--weatherapi-key") {
            if (!value(options.keys.weatherapi)) return std::nullopt;
        } else if (arg == "--openweathermap-key") {
            if (!value(options.keys.openweathermap)) return std::nullopt;
        } else if (arg == "--sign-in-client-id") {
            if (!value(options.keys.signInClient)) return std::nullopt;
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    return options;
}

std::string ServerOptions::usage() {
    return "usage: stratovane-devserver [--port N] [--data DIR] [--control] [--log FILE] [--now UTC-TIME]\n"
           "                            [--settings-out FILE] [--sample-places | --saved-places N]\n"
           "                            [--weatherstack-key K] [--weatherapi-key K] [--openweathermap-key "
           "K]\n"
           "                            [--sign-in-client-id ID]\n"
           "  --port N    listen on 127.0.0.1:N (0, the default, picks a free port)\n"
           "  --data DIR  keep state in DIR (default: a fresh temporary folder, removed at exit)\n"
           "  --control   enable the test-only control endpoint under /__control/\n"
           "  --log FILE  append one line per request, secrets masked\n"
           "  --now T     answer as if the time were T, e.g. 2024-06-21T12:00:00Z\n"
           "  --settings-out FILE  write the app's settings override (STRATOVANE_SETTINGS) for this server\n"
           "  --sample-places  give every new account two saved places with dashboards (Rome, New York)\n"
           "  --saved-places N  give every new account the first N of the thirty sample places\n"
           "  keys default to devserver-weatherstack-key, devserver-weatherapi-key and\n"
           "  devserver-openweathermap-key\n"
           "  --sign-in-client-id ID  the app the sign-in provider knows (default "
           "com.quillmoss.Stratovane)\n";
}

}  // namespace devserver
