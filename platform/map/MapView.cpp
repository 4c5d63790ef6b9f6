#include "platform/map/MapView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Console.h"
#include "platform/map/GlobeRenderer.h"
#include "platform/map/MapEngine.h"
#include "platform/map/UnitBezier.h"

namespace platform::map {

// An eased change of the camera under way.
struct MapView::Animation {
    CameraState from, to;
    double start = 0, duration = 0;
    AnimationCurve curve = AnimationCurve::easeOut;
};

namespace {

double curveProgress(AnimationCurve curve, double t) {
    switch (curve) {
        case AnimationCurve::linear:
            return t;
        case AnimationCurve::easeIn:
            return UnitBezier(0.42, 0, 1, 1).solve(t);
        case AnimationCurve::easeOut:
            return UnitBezier(0, 0, 0.58, 1).solve(t);
        case AnimationCurve::easeInOut:
            return UnitBezier(0.42, 0, 0.58, 1).solve(t);
    }
    return t;
}

CameraState applied(CameraState state, const CameraOptions& options) {
    if (options.center)
        state.center = {mercator::clampLatitude(options.center->latitude),
                        mercator::wrapLongitude(options.center->longitude)};
    if (options.padding) state.padding = *options.padding;
    if (options.zoom) state.zoom = std::clamp(*options.zoom, 0.0, 22.0);
    if (options.bearing) state.bearing = *options.bearing;
    if (options.pitch) state.pitch = std::clamp(*options.pitch, 0.0, 85.0);
    return state;
}

void drawTileImage(cairo_t* cr, const TileImage& image, const view::Rect& rect, double opacity) {
    cairo_save(cr);
    cairo_rectangle(cr, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    cairo_clip(cr);
    cairo_translate(cr, rect.origin.x, rect.origin.y);
    cairo_scale(cr, rect.size.width / image.width(), rect.size.height / image.height());
    cairo_set_source_surface(cr, image.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    if (opacity >= 1)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, opacity);
    cairo_restore(cr);
}

void setColor(cairo_t* cr, std::uint32_t rgb) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

}  // namespace

void Map::setCamera(const CameraOptions& options) {
    camera_ = applied(camera_, options);
}

std::shared_ptr<Cancelable> Map::onMapLoaded(std::function<void()> handler) {
    const int id = ++nextSubscription_;
    loadedHandlers_.emplace_back(id, std::move(handler));
    return std::make_shared<Cancelable>(
        [this, id] { std::erase_if(loadedHandlers_, [id](const auto& h) { return h.first == id; }); });
}

void Map::raiseMapLoaded() {
    if (styleFailed_) return;
    loaded_ = true;
    style_.markLoaded();
    auto handlers = std::exchange(loadedHandlers_, {});
    for (auto& [id, handler] : handlers) handler();
}

MapView::MapView(view::Rect frame, MapInitOptions options)
    : options_(std::move(options)), frame_(frame), annotations_(map_.style(), [this] { needsDisplay(); }) {
    map_.setCamera(options_.cameraOptions);
    map_.style().setOnChange([this] {
        updateTiles();
        needsDisplay();
    });
    MapEngine::current().didCreate(*this);
    std::weak_ptr<const void> owner = alive_;
    if (options_.styleJSON) {
        core::mainAsync([owner, this, text = *options_.styleJSON] {
            if (owner.lock()) styleArrived(StyleDocument::parse(text));
        });
    } else if (options_.styleURI) {
        MapEngine::current().loadStyle(
            options_.styleURI->address, options_.resourceOptions.accessToken, owner,
            [this](std::optional<StyleDocument> document) { styleArrived(std::move(document)); });
    }
}

MapView::~MapView() {
    stopAnimation();
    MapEngine::current().willDestroy(*this);
}

void MapView::styleArrived(std::optional<StyleDocument> document) {
    if (!document) {
        map_.styleFailed_ = true;
        needsDisplay();
        return;
    }
    if (!document->skipped.empty())
        core::consoleLog("Map style: skipped ", std::to_string(document->skipped.size()),
                         " source(s) or layer(s) of a kind the map does not draw");
    map_.style().loadDocument(std::move(document->sources), std::move(document->layers));
    map_.style().markLoaded();
    updateTiles();
    checkLoaded();
}

void MapView::setFrame(view::Rect frame) {
    if (frame.size.width == frame_.size.width && frame.size.height == frame_.size.height) {
        frame_ = frame;
        return;
    }
    frame_ = frame;
    updateTiles();
    checkLoaded();
    needsDisplay();
}

void MapView::needsDisplay() {
    if (needsDisplay_) needsDisplay_();
}

std::vector<TileID> MapView::visibleTiles(const RasterSource& source) const {
    std::vector<TileID> tiles;
    const auto& camera = map_.cameraState();
    int level = mercator::tileLevel(camera.zoom, source.tileSize, source.minzoom, source.maxzoom);
    if (map_.style().projection() == ProjectionName::globe) {
        level = std::min(level, kGlobeMaxTileLevel);
        const long long n = 1ll << level;
        for (long long y = 0; y < n; ++y)
            for (long long x = 0; x < n; ++x) tiles.push_back({level, x, y});
        return tiles;
    }
    const double world = mercator::worldSize(camera.zoom);
    const long long n = 1ll << level;
    const double tile = world / double(n);
    const double cx = mercator::unitX(camera.center.longitude) * world;
    const double cy = mercator::unitY(camera.center.latitude) * world;
    const double w = frame_.size.width, h = frame_.size.height;
    if (w <= 0 || h <= 0) return tiles;
    const long long x0 = (long long)std::floor((cx - w / 2) / tile),
                    x1 = (long long)std::floor((cx + w / 2) / tile);
    const long long y0 = std::max(0ll, (long long)std::floor((cy - h / 2) / tile));
    const long long y1 = std::min(n - 1, (long long)std::floor((cy + h / 2) / tile));
    for (long long y = y0; y <= y1; ++y)
        for (long long x = x0; x <= x1; ++x) tiles.push_back({level, x, y});
    return tiles;
}

std::string MapView::tileURL(const RasterSource& source, const TileID& tile) {
    const long long n = 1ll << tile.z;
    const long long x = ((tile.x % n) + n) % n;
    std::string url = source.tiles.front();
    auto replace = [&url](const std::string& key, const std::string& value) {
        for (auto at = url.find(key); at != std::string::npos; at = url.find(key, at + value.size()))
            url.replace(at, key.size(), value);
    };
    replace("{z}", std::to_string(tile.z));
    replace("{x}", std::to_string(x));
    replace("{y}", std::to_string(tile.y));
    return url;
}

void MapView::updateTiles() {
    if (!map_.style().isLoaded() || frame_.size.width <= 0 || frame_.size.height <= 0) return;
    auto& engine = MapEngine::current();
    std::weak_ptr<const void> owner = alive_;
    for (const auto& layer : map_.style().layers()) {
        if (layer.type != StyleLayer::Type::raster || layer.visibility != Visibility::visible) continue;
        const RasterSource* source = map_.style().rasterSource(layer.source);
        if (!source) continue;
        for (const auto& tile : visibleTiles(*source)) {
            const std::string url = tileURL(*source, tile);
            if (failed_.count(url)) continue;
            if (requested_.count(url) && !settled_.count(url)) continue;  // on its way
            if (settled_.count(url) && engine.tileInMemory(url)) continue;
            requested_.insert(url);
            if (engine.cachedTile(url)) {
                settled_.insert(url);
                continue;
            }
            settled_.erase(url);
            engine.fetchTile(url, owner, [this, url](std::shared_ptr<const TileImage> image) {
                settled_.insert(url);
                if (!image) failed_.insert(url);
                checkLoaded();
                needsDisplay();
            });
        }
    }
    firstFrameRequested_ = true;
}

bool MapView::tilesSettled() const {
    if (!map_.loaded_) return false;
    for (const auto& layer : map_.style().layers()) {
        if (layer.type != StyleLayer::Type::raster || layer.visibility != Visibility::visible) continue;
        const RasterSource* source = map_.style().rasterSource(layer.source);
        if (!source) continue;
        for (const auto& tile : visibleTiles(*source))
            if (!settled_.count(tileURL(*source, tile))) return false;
    }
    return true;
}

void MapView::checkLoaded() {
    if (map_.loaded_ || loadedQueued_ || map_.styleFailed_ || !map_.style().isLoaded()) return;
    if (!MapEngine::current().raisesMapLoaded() || !firstFrameRequested_) return;
    for (const auto& layer : map_.style().layers()) {
        if (!layer.fromStyleDocument || layer.type != StyleLayer::Type::raster) continue;
        const RasterSource* source = map_.style().rasterSource(layer.source);
        if (!source) continue;
        for (const auto& tile : visibleTiles(*source))
            if (!settled_.count(tileURL(*source, tile))) return;
    }
    loadedQueued_ = true;
    std::weak_ptr<const void> owner = alive_;
    core::mainAsync([owner, this] {
        if (owner.lock()) map_.raiseMapLoaded();
    });
}

MapPoint MapView::point(LocationCoordinate2D coordinate) const {
    const auto& camera = map_.cameraState();
    const double world = mercator::worldSize(camera.zoom);
    double dx = (mercator::unitX(coordinate.longitude) - mercator::unitX(camera.center.longitude)) * world;
    if (dx > world / 2) dx -= world;
    if (dx < -world / 2) dx += world;
    const double dy =
        (mercator::unitY(coordinate.latitude) - mercator::unitY(camera.center.latitude)) * world;
    return {frame_.size.width / 2 + dx, frame_.size.height / 2 + dy};
}

std::shared_ptr<Cancelable> MapView::ease(const CameraOptions& to, double duration, AnimationCurve curve) {
    MapEngine::current().didEase(*this, to, duration, curve);
    stopAnimation();
    auto animation = std::make_unique<Animation>();
    animation->from = map_.cameraState();
    animation->to = applied(animation->from, to);
    // The short way round.
    double dl = animation->to.center.longitude - animation->from.center.longitude;
    if (dl > 180) animation->to.center.longitude -= 360;
    if (dl < -180) animation->to.center.longitude += 360;
    animation->start = core::MainQueue::main().now();
    animation->duration = std::max(0.0, duration);
    animation->curve = curve;
    animation_ = std::move(animation);
    std::weak_ptr<const void> owner = alive_;
    if (animation_->duration == 0) {
        tick();
    } else {
        timer_ = core::MainQueue::main().scheduleRepeating(1.0 / 60, [owner, this] {
            if (owner.lock()) tick();
        });
    }
    Animation* started = animation_.get();
    return std::make_shared<Cancelable>([owner, this, started] {
        if (owner.lock() && animation_.get() == started) stopAnimation();
    });
}

void MapView::tick() {
    if (!animation_) return;
    const auto& a = *animation_;
    const double elapsed = core::MainQueue::main().now() - a.start;
    const double t = a.duration > 0 ? std::clamp(elapsed / a.duration, 0.0, 1.0) : 1.0;
    const double p = curveProgress(a.curve, t);
    auto mix = [p](double from, double to) { return from + (to - from) * p; };
    CameraState state;
    state.center = {mix(a.from.center.latitude, a.to.center.latitude),
                    mercator::wrapLongitude(mix(a.from.center.longitude, a.to.center.longitude))};
    state.zoom = mix(a.from.zoom, a.to.zoom);
    state.bearing = mix(a.from.bearing, a.to.bearing);
    state.pitch = mix(a.from.pitch, a.to.pitch);
    state.padding = {mix(a.from.padding.top, a.to.padding.top), mix(a.from.padding.left, a.to.padding.left),
                     mix(a.from.padding.bottom, a.to.padding.bottom),
                     mix(a.from.padding.right, a.to.padding.right)};
    map_.camera_ = state;
    if (t >= 1) stopAnimation();
    updateTiles();
    needsDisplay();
}

void MapView::stopAnimation() {
    animation_.reset();
    if (timer_) timer_->invalidate();
    timer_.reset();
}

void MapView::pan(double dx, double dy) {
    stopAnimation();
    auto camera = map_.cameraState();
    if (map_.style().projection() == ProjectionName::globe) {
        // Turning the globe: a drag across the sphere's radius turns it by a radian.
        const double radius = mercator::worldSize(camera.zoom) / (2 * std::numbers::pi);
        camera.center.longitude -= dx / radius * 180 / std::numbers::pi;
        camera.center.latitude += dy / radius * 180 / std::numbers::pi;
    } else {
        const double world = mercator::worldSize(camera.zoom);
        const double ux = mercator::unitX(camera.center.longitude) - dx / world;
        const double uy = std::clamp(mercator::unitY(camera.center.latitude) - dy / world, 0.0, 1.0);
        camera.center = {mercator::latitudeAt(uy), mercator::longitudeAt(ux)};
    }
    map_.setCamera({.center = camera.center});
    updateTiles();
    needsDisplay();
}

void MapView::zoom(double delta, MapPoint about) {
    stopAnimation();
    const auto before = map_.cameraState();
    const double newZoom = std::clamp(before.zoom + delta, 0.0, 22.0);
    if (map_.style().projection() == ProjectionName::globe) {
        map_.setCamera({.zoom = newZoom});
    } else {
        // Keep the coordinate under `about` in place.
        const double w0 = mercator::worldSize(before.zoom), w1 = mercator::worldSize(newZoom);
        const double ox = about.x - frame_.size.width / 2, oy = about.y - frame_.size.height / 2;
        const double ux = mercator::unitX(before.center.longitude) + ox / w0 - ox / w1;
        const double uy = std::clamp(mercator::unitY(before.center.latitude) + oy / w0 - oy / w1, 0.0, 1.0);
        map_.setCamera({.center = LocationCoordinate2D{mercator::latitudeAt(uy), mercator::longitudeAt(ux)},
                        .zoom = newZoom});
    }
    updateTiles();
    needsDisplay();
}

void MapView::draw(cairo_t* cr, view::Point origin, double scale) {
    const double w = frame_.size.width, h = frame_.size.height;
    if (w <= 0 || h <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, origin.x, origin.y);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    auto& engine = MapEngine::current();
    const Style& style = map_.style();
    if (style.projection() == ProjectionName::globe && style.isLoaded()) {
        GlobeRenderer::draw(cr, *this, scale);
    } else {
        setColor(cr, style.backgroundColor());
        cairo_paint(cr);
        const auto& camera = map_.cameraState();
        const double world = mercator::worldSize(camera.zoom);
        const double cx = mercator::unitX(camera.center.longitude) * world;
        const double cy = mercator::unitY(camera.center.latitude) * world;
        for (const auto& layer : style.layers()) {
            if (layer.visibility != Visibility::visible) continue;
            if (layer.type == StyleLayer::Type::raster) {
                const RasterSource* source = style.rasterSource(layer.source);
                if (!source) continue;
                const double opacity = layer.rasterOpacity.value_or(1);
                for (const auto& tile : visibleTiles(*source)) {
                    const double size = world / double(1ll << tile.z);
                    const view::Rect rect{{tile.x * size - cx + w / 2, tile.y * size - cy + h / 2},
                                          {size, size}};
                    if (auto image = engine.tileInMemory(tileURL(*source, tile))) {
                        drawTileImage(cr, *image, rect, opacity);
                        continue;
                    }
                    // A parent stands in while the tile loads, else its four children.
                    bool drawn = false;
                    for (int up = 1; up <= std::min(tile.z - source->minzoom, 6) && !drawn; ++up) {
                        const TileID parent{tile.z - up, tile.x >> up, tile.y >> up};
                        const long long n = 1ll << parent.z;
                        TileID wrapped = parent;
                        wrapped.x = ((parent.x % n) + n) % n;
                        if (auto image = engine.tileInMemory(tileURL(*source, wrapped))) {
                            const double psize = size * double(1ll << up);
                            cairo_save(cr);
                            cairo_rectangle(cr, rect.origin.x, rect.origin.y, size, size);
                            cairo_clip(cr);
                            drawTileImage(cr, *image,
                                          {{parent.x * psize - cx + w / 2, parent.y * psize - cy + h / 2},
                                           {psize, psize}},
                                          opacity);
                            cairo_restore(cr);
                            drawn = true;
                        }
                    }
                    if (drawn || tile.z >= source->maxzoom) continue;
                    for (int k = 0; k < 4; ++k) {
                        TileID child{tile.z + 1, tile.x * 2 + (k & 1), tile.y * 2 + (k >> 1)};
                        if (auto image = engine.tileInMemory(tileURL(*source, child)))
                            drawTileImage(
                                cr, *image,
                                {{rect.origin.x + (k & 1) * size / 2, rect.origin.y + (k >> 1) * size / 2},
                                 {size / 2, size / 2}},
                                opacity);
                    }
                }
            } else if (layer.type == StyleLayer::Type::circle) {
                const auto* manager = annotations_.managerForLayer(layer.id);
                if (!manager) continue;
                for (const auto& annotation : manager->annotations()) {
                    const MapPoint p = point(annotation.point);
                    const auto color = annotation.circleColor.value_or(view::Color::black())
                                           .resolve(view::ColorScheme::light);
                    cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
                    cairo_arc(cr, p.x, p.y, annotation.circleRadius.value_or(5), 0, 2 * std::numbers::pi);
                    cairo_fill(cr);
                }
            }
        }
    }
    // Attribution: a small "i" in the bottom trailing corner.
    cairo_new_path(cr);
    cairo_arc(cr, w - 12, h - 12, 7, 0, 2 * std::numbers::pi);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.2, 0.3, 0.45, 0.9);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_rectangle(cr, w - 12.8, h - 12.5, 1.6, 4.5);
    cairo_rectangle(cr, w - 12.8, h - 16.2, 1.6, 1.6);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace platform::map
