#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/core/MainQueue.h"
#include "platform/map/Annotations.h"
#include "platform/map/Camera.h"
#include "platform/map/Style.h"
#include "platform/map/StyleDocument.h"
#include "platform/map/TileCache.h"
#include "platform/view/Geometry.h"

namespace platform::map {

// What the map is allowed to load with.
struct ResourceOptions {
    std::string accessToken;
};

// How the map draws: the pixel ratio (0: the window's scale).
struct MapOptions {
    double pixelRatio = 0;
};

// Everything a map view starts from.
struct MapInitOptions {
    ResourceOptions resourceOptions;
    MapOptions mapOptions;
    CameraOptions cameraOptions;
    std::optional<StyleURI> styleURI = StyleURI::light();
    std::optional<std::string> styleJSON;
};

// A handle of a subscription or an animation. Dropping it changes nothing; `cancel` ends it.
class Cancelable {
  public:
    explicit Cancelable(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    void cancel() {
        if (auto c = std::exchange(cancel_, nullptr)) c();
    }

  private:
    std::function<void()> cancel_;
};

// How a view's frame follows its parent's size.
enum AutoresizingMask : unsigned { flexibleWidth = 1, flexibleHeight = 2 };

// One tile of the XYZ scheme (rows from the top).
struct TileID {
    int z = 0;
    long long x = 0, y = 0;
    bool operator==(const TileID&) const = default;
};

class MapView;

// The map a map view shows: its style, camera and events.
class Map {
  public:
    Style& style() { return style_; }
    const Style& style() const { return style_; }
    const CameraState& cameraState() const { return camera_; }
    // Moves the camera at once; absent members keep their values.
    void setCamera(const CameraOptions& options);

    // One delivery of the loaded event: on the main queue, once the style has loaded and each
    // tile of the first frame's base layers has come or failed; never after a failed style.
    // The subscription lasts until delivered, whether the handle is kept or not.
    std::shared_ptr<Cancelable> onMapLoaded(std::function<void()> handler);
    bool isLoaded() const { return loaded_; }
    bool styleFailed() const { return styleFailed_; }
    // Raises the loaded event now (the recording engine's manual delivery).
    void raiseMapLoaded();

  private:
    friend class MapView;
    Style style_;
    CameraState camera_;
    bool loaded_ = false;
    bool styleFailed_ = false;
    int nextSubscription_ = 0;
    std::vector<std::pair<int, std::function<void()>>> loadedHandlers_;
};

// A map drawn by the view layer: base style, raster layers, circle annotations, a camera with
// eased changes, and a globe projection. Created on the main thread; lives there.
class MapView {
  public:
    MapView(view::Rect frame, MapInitOptions options);
    ~MapView();
    MapView(const MapView&) = delete;
    MapView& operator=(const MapView&) = delete;

    Map& map() { return map_; }
    const Map& map() const { return map_; }
    AnnotationOrchestrator& annotations() { return annotations_; }
    const AnnotationOrchestrator& annotations() const { return annotations_; }
    const MapInitOptions& initOptions() const { return options_; }

    // Its place in its parent, in points, and how that follows the parent's size.
    view::Rect frame() const { return frame_; }
    void setFrame(view::Rect frame);
    unsigned autoresizingMask = 0;
    bool isUserInteractionEnabled = true;

    // Camera changes over time on the main queue's clock: ease-out follows the curve
    // (0, 0, 0.58, 1); the longitude goes the short way round. A gesture stops it.
    std::shared_ptr<Cancelable> ease(const CameraOptions& to, double duration,
                                     AnimationCurve curve = AnimationCurve::easeOut);
    bool isAnimating() const { return animation_ != nullptr; }

    // Gestures (points in the view): a drag moves the map with the finger, a zoom scales it
    // about a point. Both stop a running ease.
    void pan(double dx, double dy);
    void zoom(double delta, MapPoint about);

    // Drawing, with cairo in points at `scale` device pixels a point.
    void draw(cairo_t* cr, view::Point origin, double scale);
    // Called whenever the map needs to be drawn again.
    void setNeedsDisplayHandler(std::function<void()> handler) { needsDisplay_ = std::move(handler); }

    // The tiles a layer's source draws now, and their addresses.
    std::vector<TileID> visibleTiles(const RasterSource& source) const;
    static std::string tileURL(const RasterSource& source, const TileID& tile);

    // Whether the map has loaded and every tile its visible raster layers draw now has come or
    // failed: what it shows will not change until the camera or the layers do.
    bool tilesSettled() const;

    // A point of the map view for a coordinate, on the flat map.
    MapPoint point(LocationCoordinate2D coordinate) const;

  private:
    struct Animation;

    void styleArrived(std::optional<StyleDocument> document);
    void updateTiles();
    void checkLoaded();
    void needsDisplay();
    void tick();
    void stopAnimation();

    MapInitOptions options_;
    view::Rect frame_;
    Map map_;
    AnnotationOrchestrator annotations_;
    std::function<void()> needsDisplay_;
    std::unique_ptr<Animation> animation_;
    std::unique_ptr<core::Timer> timer_;
    // Tiles asked for and settled (come or failed), by address.
    std::unordered_set<std::string> requested_;
    std::unordered_set<std::string> settled_;
    std::unordered_set<std::string> failed_;
    bool firstFrameRequested_ = false;
    bool loadedQueued_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace platform::map
