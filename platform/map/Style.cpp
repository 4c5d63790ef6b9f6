#include "platform/map/Style.h"

#include <algorithm>

#include "platform/core/Settings.h"
#include "platform/map/MapEngine.h"

namespace platform::map {

namespace {

std::string builtInStyle(const char* name) {
    std::string base = core::Settings::value("MAP_BASE_STYLE_URL");
    if (!base.empty() && base.back() != '/') base += '/';
    return base + name + "/style.json";
}

}  // namespace

StyleURI StyleURI::light() {
    return {builtInStyle("light-v10")};
}
StyleURI StyleURI::dark() {
    return {builtInStyle("dark-v10")};
}

void Style::addSource(const RasterSource& source) {
    if (auto fault = MapEngine::current().styleFault(MapEngine::StyleCall::addSource))
        throw StyleError(*fault);
    if (source.id.empty()) throw StyleError("Source id must not be empty");
    if (sourceExists(source.id)) throw StyleError("Source " + source.id + " already exists");
    if (source.tiles.empty()) throw StyleError("Source " + source.id + " has no tile addresses");
    sources_.push_back(source);
    changed();
}

void Style::addLayer(const RasterLayer& layer, const std::optional<LayerPosition>& position) {
    if (auto fault = MapEngine::current().styleFault(MapEngine::StyleCall::addLayer))
        throw StyleError(*fault);
    if (layer.id.empty()) throw StyleError("Layer id must not be empty");
    if (layerExists(layer.id)) throw StyleError("Layer " + layer.id + " already exists");
    if (!sourceExists(layer.source)) throw StyleError("Source " + layer.source + " is not in style");
    StyleLayer entry;
    entry.type = StyleLayer::Type::raster;
    entry.id = layer.id;
    entry.source = layer.source;
    entry.rasterFadeDuration = layer.rasterFadeDuration;
    entry.rasterOpacity = layer.rasterOpacity;
    entry.visibility = layer.visibility;
    insertLayer(std::move(entry), position);
}

void Style::insertLayer(StyleLayer layer, const std::optional<LayerPosition>& position) {
    auto at = layers_.end();
    if (position) {
        if (position->kind == LayerPosition::Kind::at) {
            if (position->index < 0 || position->index > int(layers_.size()))
                throw StyleError("Layer index " + std::to_string(position->index) + " is out of range");
            at = layers_.begin() + position->index;
        } else {
            auto found = std::find_if(layers_.begin(), layers_.end(),
                                      [&](const StyleLayer& l) { return l.id == position->layerId; });
            if (found == layers_.end()) throw StyleError("Layer " + position->layerId + " is not in style");
            at = position->kind == LayerPosition::Kind::above ? found + 1 : found;
        }
    }
    layers_.insert(at, std::move(layer));
    changed();
}

void Style::removeLayer(const std::string& id) {
    auto found =
        std::find_if(layers_.begin(), layers_.end(), [&](const StyleLayer& l) { return l.id == id; });
    if (found == layers_.end()) throw StyleError("Layer " + id + " is not in style");
    layers_.erase(found);
    changed();
}

void Style::setProjection(ProjectionName projection) {
    if (auto fault = MapEngine::current().styleFault(MapEngine::StyleCall::setProjection))
        throw StyleError(*fault);
    projection_ = projection;
    changed();
}

bool Style::sourceExists(const std::string& id) const {
    return rasterSource(id) != nullptr;
}
bool Style::layerExists(const std::string& id) const {
    return layer(id) != nullptr;
}

const RasterSource* Style::rasterSource(const std::string& id) const {
    for (const auto& s : sources_)
        if (s.id == id) return &s;
    return nullptr;
}

const StyleLayer* Style::layer(const std::string& id) const {
    for (const auto& l : layers_)
        if (l.id == id) return &l;
    return nullptr;
}

std::vector<std::string> Style::layerIds() const {
    std::vector<std::string> ids;
    for (const auto& l : layers_) ids.push_back(l.id);
    return ids;
}

std::uint32_t Style::backgroundColor() const {
    for (const auto& l : layers_)
        if (l.type == StyleLayer::Type::background) return l.backgroundColor;
    return 0xDDDDDD;
}

void Style::loadDocument(std::vector<RasterSource> sources, std::vector<StyleLayer> layers) {
    // The document's layers go under whatever was added before it arrived.
    for (auto& s : sources)
        if (!sourceExists(s.id)) sources_.insert(sources_.begin(), std::move(s));
    for (auto& l : layers) l.fromStyleDocument = true;
    layers_.insert(layers_.begin(), std::make_move_iterator(layers.begin()),
                   std::make_move_iterator(layers.end()));
    changed();
}

}  // namespace platform::map
