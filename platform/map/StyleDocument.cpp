#include "platform/map/StyleDocument.h"

#include <map>

#include "platform/json/Decoder.h"
#include "platform/json/Object.h"

namespace platform::map {

namespace {

struct SourceRecord {
    std::optional<std::string> type;
    std::optional<std::vector<std::string>> tiles;
    std::optional<double> tileSize, minzoom, maxzoom;
    static bool decode(json::Object& o, SourceRecord& out) {
        return o.optional("type", out.type) && o.optional("tiles", out.tiles) &&
               o.optional("tileSize", out.tileSize) && o.optional("minzoom", out.minzoom) &&
               o.optional("maxzoom", out.maxzoom);
    }
};

struct PaintRecord {
    std::optional<std::string> backgroundColor;
    std::optional<double> rasterOpacity;
    static bool decode(json::Object& o, PaintRecord& out) {
        return o.optional("background-color", out.backgroundColor) &&
               o.optional("raster-opacity", out.rasterOpacity);
    }
};

struct LayerRecord {
    std::optional<std::string> id, type, source;
    std::optional<PaintRecord> paint;
    static bool decode(json::Object& o, LayerRecord& out) {
        return o.optional("id", out.id) && o.optional("type", out.type) && o.optional("source", out.source) &&
               o.optional("paint", out.paint);
    }
};

struct DocumentRecord {
    std::int64_t version = 0;
    std::vector<std::pair<std::string, SourceRecord>> sources;
    std::vector<LayerRecord> layers;
    static bool decode(json::Object& o, DocumentRecord& out) {
        if (!o.required("version", out.version)) return false;
        if (o.contains("sources") && !o.required("sources", out.sources)) return false;
        return o.required("layers", out.layers);
    }
};

}  // namespace

std::optional<std::uint32_t> parseHexColor(const std::string& text) {
    if (text.size() != 7 && text.size() != 4) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    std::string digits = text.substr(1);
    if (digits.size() == 3) digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
    std::uint32_t value = 0;
    for (char c : digits) {
        int d = (c >= '0' && c <= '9')   ? c - '0'
                : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                         : -1;
        if (d < 0) return std::nullopt;
        value = value * 16 + std::uint32_t(d);
    }
    return value;
}

std::optional<StyleDocument> StyleDocument::parse(const std::string& text, std::string* error) {
    json::DecodeError decodeError;
    auto record = json::decode<DocumentRecord>(text, decodeError);
    if (!record) {
        if (error) *error = decodeError.description();
        return std::nullopt;
    }
    if (record->version != 8) {
        if (error) *error = "style version " + std::to_string(record->version) + " is not 8";
        return std::nullopt;
    }
    StyleDocument document;
    for (const auto& [id, source] : record->sources) {
        if (source.type.value_or("") != "raster" || !source.tiles || source.tiles->empty()) {
            document.skipped.push_back(id);
            continue;
        }
        RasterSource raster;
        raster.id = id;
        raster.tiles = *source.tiles;
        raster.tileSize = int(source.tileSize.value_or(512));
        raster.minzoom = int(source.minzoom.value_or(0));
        raster.maxzoom = int(source.maxzoom.value_or(22));
        document.sources.push_back(std::move(raster));
    }
    for (const auto& layer : record->layers) {
        const std::string id = layer.id.value_or("");
        const std::string type = layer.type.value_or("");
        StyleLayer entry;
        entry.id = id;
        if (type == "background") {
            entry.type = StyleLayer::Type::background;
            auto color = layer.paint && layer.paint->backgroundColor
                             ? parseHexColor(*layer.paint->backgroundColor)
                             : std::nullopt;
            entry.backgroundColor = color.value_or(0x000000);
        } else if (type == "raster" && layer.source) {
            bool known = false;
            for (const auto& s : document.sources) known = known || s.id == *layer.source;
            if (!known) {
                document.skipped.push_back(id);
                continue;
            }
            entry.type = StyleLayer::Type::raster;
            entry.source = *layer.source;
            if (layer.paint) entry.rasterOpacity = layer.paint->rasterOpacity;
        } else {
            document.skipped.push_back(id);
            continue;
        }
        document.layers.push_back(std::move(entry));
    }
    return document;
}

}  // namespace platform::map
