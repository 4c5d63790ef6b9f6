#include "platform/map/testing/RecordingMapEngine.h"

#include <algorithm>

namespace platform::map::testing {

const std::string RecordingMapEngine::kPlainStyle =
    R"({"version": 8, "sources": {}, "layers": [{"id": "background", "type": "background",
        "paint": {"background-color": "#dfe6e9"}}]})";

std::shared_ptr<RecordingMapEngine> RecordingMapEngine::install() {
    auto engine = std::make_shared<RecordingMapEngine>();
    MapEngine::install(engine);
    return engine;
}

RecordingMapEngine::~RecordingMapEngine() = default;

std::vector<MapView*> RecordingMapEngine::views() const {
    return views_;
}
MapView* RecordingMapEngine::lastView() const {
    return views_.empty() ? nullptr : views_.back();
}

void RecordingMapEngine::loadStyle(const std::string& address, const std::string& accessToken,
                                   std::weak_ptr<const void> owner, StyleCompletion done) {
    styleRequests_.push_back({address, accessToken});
    pending_.push_back({views_.empty() ? nullptr : views_.back(), std::move(owner), std::move(done)});
}

void RecordingMapEngine::didCreate(MapView& view) {
    views_.push_back(&view);
}

void RecordingMapEngine::willDestroy(MapView& view) {
    std::erase(views_, &view);
    std::erase_if(pending_, [&](const Pending& p) { return p.view == &view; });
}

void RecordingMapEngine::deliverMapLoaded(MapView& view, const std::string& styleJSON) {
    auto found =
        std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.view == &view; });
    if (found != pending_.end()) {
        auto pending = std::move(*found);
        pending_.erase(found);
        if (pending.owner.lock()) pending.done(StyleDocument::parse(styleJSON));
    }
    view.map().raiseMapLoaded();
}

void RecordingMapEngine::failNext(StyleCall call, std::string description) {
    faults_.emplace_back(call, std::move(description));
}

std::optional<std::string> RecordingMapEngine::styleFault(StyleCall call) {
    auto found =
        std::find_if(faults_.begin(), faults_.end(), [call](const auto& f) { return f.first == call; });
    if (found == faults_.end()) return std::nullopt;
    std::string description = found->second;
    faults_.erase(found);
    return description;
}

}  // namespace platform::map::testing
