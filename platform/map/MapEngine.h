#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/map/Camera.h"
#include "platform/map/StyleDocument.h"
#include "platform/map/TileCache.h"

namespace platform::map {

class MapView;

// What the maps load through: style documents and tiles. The app uses the live engine (the
// network and the tile cache); tests install a recording one (testing/RecordingMapEngine.h)
// that loads nothing on its own. Main thread only.
class MapEngine {
  public:
    enum class StyleCall { addSource, addLayer, setProjection };
    using StyleCompletion = std::function<void(std::optional<StyleDocument>)>;

    virtual ~MapEngine() = default;

    // The style at `address`, asked for with `accessToken`; `done` runs on the main queue, with
    // nothing when the style cannot be had (after one console line), unless `owner` is gone.
    virtual void loadStyle(const std::string& address, const std::string& accessToken,
                           std::weak_ptr<const void> owner, StyleCompletion done) = 0;
    virtual std::shared_ptr<const TileImage> cachedTile(const std::string& url) = 0;
    virtual std::shared_ptr<const TileImage> tileInMemory(const std::string& url) = 0;
    virtual void fetchTile(const std::string& url, std::weak_ptr<const void> owner,
                           TileCache::Completion done) = 0;
    // Whether the map raises its loaded event by itself once its style and first tiles are in.
    virtual bool raisesMapLoaded() const { return true; }
    // A failure a style call is to report in place of doing its work (tests).
    virtual std::optional<std::string> styleFault(StyleCall) { return std::nullopt; }
    // Told of each map made and each eased camera change (tests record them).
    virtual void didCreate(MapView&) {}
    virtual void willDestroy(MapView&) {}
    virtual void didEase(MapView&, const CameraOptions&, double /*duration*/, AnimationCurve) {}

    static MapEngine& current();
    // Replaces the engine (null: back to the live one).
    static void install(std::shared_ptr<MapEngine> engine);
};

// The network and the shared tile cache.
class LiveMapEngine : public MapEngine {
  public:
    void loadStyle(const std::string& address, const std::string& accessToken,
                   std::weak_ptr<const void> owner, StyleCompletion done) override;
    std::shared_ptr<const TileImage> cachedTile(const std::string& url) override;
    std::shared_ptr<const TileImage> tileInMemory(const std::string& url) override;
    void fetchTile(const std::string& url, std::weak_ptr<const void> owner,
                   TileCache::Completion done) override;
};

// The address with `access_token` added, percent-encoded.
std::string addressWithToken(const std::string& address, const std::string& token);

}  // namespace platform::map
