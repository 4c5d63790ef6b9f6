#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/map/MapEngine.h"
#include "platform/map/MapView.h"

namespace platform::map::testing {

// An engine for tests: it loads nothing by itself and records what the maps ask for. Install
// it with `RecordingMapEngine::install()` and put the live one back with
// `MapEngine::install(nullptr)`. A style arrives when `loadStyle(view, document)` says so, the loaded event
// when `deliverMapLoaded(view)` does; style calls fail while a fault is queued for them.
class RecordingMapEngine : public MapEngine {
  public:
    struct Ease {
        const MapView* view;
        CameraOptions to;
        double duration;
        AnimationCurve curve;
    };
    struct StyleRequest {
        std::string address;
        std::string accessToken;
    };

    static std::shared_ptr<RecordingMapEngine> install();
    ~RecordingMapEngine() override;

    // The maps made while installed that are still alive, oldest first.
    std::vector<MapView*> views() const;
    MapView* lastView() const;
    const std::vector<StyleRequest>& styleRequests() const { return styleRequests_; }
    const std::vector<std::string>& tileRequests() const { return tileRequests_; }
    const std::vector<Ease>& eases() const { return eases_; }

    // Gives a map its style (by default one background layer) and raises its loaded event.
    void deliverMapLoaded(MapView& view, const std::string& styleJSON = kPlainStyle);
    // The next call of that kind throws a StyleError with `description`.
    void failNext(StyleCall call, std::string description);

    static const std::string kPlainStyle;

    void loadStyle(const std::string& address, const std::string& accessToken,
                   std::weak_ptr<const void> owner, StyleCompletion done) override;
    std::shared_ptr<const TileImage> cachedTile(const std::string&) override { return nullptr; }
    std::shared_ptr<const TileImage> tileInMemory(const std::string&) override { return nullptr; }
    void fetchTile(const std::string& url, std::weak_ptr<const void>, TileCache::Completion) override {
        tileRequests_.push_back(url);
    }
    bool raisesMapLoaded() const override { return false; }
    std::optional<std::string> styleFault(StyleCall call) override;
    void didCreate(MapView& view) override;
    void didEase(MapView& view, const CameraOptions& to, double duration, AnimationCurve curve) override {
        eases_.push_back({&view, to, duration, curve});
    }
    void willDestroy(MapView& view) override;

  private:
    struct Pending {
        const MapView* view;
        std::weak_ptr<const void> owner;
        StyleCompletion done;
    };
    std::vector<MapView*> views_;
    std::vector<Pending> pending_;
    std::vector<StyleRequest> styleRequests_;
    std::vector<std::string> tileRequests_;
    std::vector<Ease> eases_;
    std::deque<std::pair<StyleCall, std::string>> faults_;
};

}  // namespace platform::map::testing
