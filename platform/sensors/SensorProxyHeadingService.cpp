#include "platform/sensors/SensorProxyHeadingService.h"

#include "platform/core/Clock.h"

namespace platform::sensors {

SensorProxyHeadingService::SensorProxyHeadingService()
    : compass_(std::make_unique<SensorProxy>("/net/hadess/SensorProxy/Compass",
                                             "net.hadess.SensorProxy.Compass")) {
    compass_->onChange([this] { readingChanged(); });
}

bool SensorProxyHeadingService::available() const {
    return compass_->boolean("HasCompass").value_or(false);
}

void SensorProxyHeadingService::claim() {
    if (!available()) return;
    claimed_ = true;
    compass_->call("ClaimCompass");
}

void SensorProxyHeadingService::release() {
    if (!claimed_) return;
    claimed_ = false;
    compass_->call("ReleaseCompass");
}

void SensorProxyHeadingService::readingChanged() {
    if (!claimed_) return;
    auto degrees = compass_->number("CompassHeading");
    if (!degrees) return;
    Heading heading;
    heading.magneticHeading = *degrees;
    heading.timestamp = core::Clock::now().timeIntervalSince1970;
    deliver(heading);
}

}  // namespace platform::sensors
