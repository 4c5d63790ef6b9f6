#include "instruments/compass/CompassSources.h"

std::shared_ptr<CompassSources> CompassSources::shared() {
    static std::weak_ptr<CompassSources> inUse;
    if (auto sources = inUse.lock()) return sources;
    auto sources = std::make_shared<CompassSources>();
    inUse = sources;
    return sources;
}
