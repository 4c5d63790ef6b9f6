#include "platform/map/MapEngine.h"

#include "platform/core/Console.h"
#include "platform/core/MainQueue.h"
#include "platform/net/PercentEncoding.h"
#include "platform/net/URLSession.h"

namespace platform::map {

namespace {

std::shared_ptr<MapEngine>& installedEngine() {
    static std::shared_ptr<MapEngine> engine = std::make_shared<LiveMapEngine>();
    return engine;
}

}  // namespace

MapEngine& MapEngine::current() {
    return *installedEngine();
}

void MapEngine::install(std::shared_ptr<MapEngine> engine) {
    installedEngine() = engine ? std::move(engine) : std::make_shared<LiveMapEngine>();
}

std::string addressWithToken(const std::string& address, const std::string& token) {
    if (token.empty()) return address;
    return address + (address.find('?') == std::string::npos ? "?" : "&") +
           "access_token=" + net::percentEncode(token);
}

void LiveMapEngine::loadStyle(const std::string& address, const std::string& accessToken,
                              std::weak_ptr<const void> owner, StyleCompletion done) {
    auto fail = [address](const std::string& why) {
        core::consoleLog("Map style failed to load from ", redactedAddress(address), ": ", why);
    };
    auto url = net::URL::parse(addressWithToken(address, accessToken));
    if (!url) {
        core::mainAsync([fail, owner, done] {
            fail("not a web address");
            if (owner.lock()) done(std::nullopt);
        });
        return;
    }
    net::URLSession::shared()
        .dataTask(
            *url,
            [fail, owner, done](std::optional<std::string> data, std::optional<net::HTTPURLResponse> response,
                                std::optional<net::URLError> error) {
                std::optional<StyleDocument> document;
                std::string why;
                if (!data || !response) {
                    why = error ? error->description : "no reply";
                } else if (response->statusCode != 200) {
                    why = "status " + std::to_string(response->statusCode);
                } else {
                    document = StyleDocument::parse(*data, &why);
                }
                core::mainAsync([fail, owner, done, document = std::move(document), why] {
                    if (!document) fail(why);
                    if (owner.lock()) done(document);
                });
            })
        ->resume();
}

std::shared_ptr<const TileImage> LiveMapEngine::cachedTile(const std::string& url) {
    return TileCache::shared().cached(url);
}

std::shared_ptr<const TileImage> LiveMapEngine::tileInMemory(const std::string& url) {
    return TileCache::shared().inMemory(url);
}

void LiveMapEngine::fetchTile(const std::string& url, std::weak_ptr<const void> owner,
                              TileCache::Completion done) {
    TileCache::shared().fetch(url, std::move(owner), std::move(done));
}

}  // namespace platform::map
