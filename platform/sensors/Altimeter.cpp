#include "platform/sensors/Altimeter.h"

#include <cmath>

#include "platform/core/Clock.h"

namespace platform::sensors {

Altimeter::Altimeter() : source_(PressureSource::shared()) {}

Altimeter::~Altimeter() {
    stopRelativeAltitudeUpdates();
}

bool Altimeter::isRelativeAltitudeAvailable() {
    return PressureSource::shared()->available();
}

int Altimeter::authorizationStatus() {
    return PressureSource::shared()->authorizationStatus();
}

double Altimeter::heightDifference(double pressure, double reference) {
    if (pressure <= 0 || reference <= 0) return 0;
    return 44330.0 * (1.0 - std::pow(pressure / reference, 1.0 / 5.255));
}

void Altimeter::startRelativeAltitudeUpdates(Handler handler) {
    stopRelativeAltitudeUpdates();
    handler_ = std::make_shared<Handler>(std::move(handler));
    reference_.reset();
    std::weak_ptr<Handler> weak = handler_;
    core::mainAsync([this, weak] {
        if (weak.lock()) readOnce();
    });
    timer_ = core::MainQueue::main().scheduleRepeating(kInterval, [this] { readOnce(); });
}

void Altimeter::stopRelativeAltitudeUpdates() {
    timer_.reset();
    handler_.reset();
}

void Altimeter::readOnce() {
    auto handler = handler_;
    if (!handler || !*handler) return;
    std::optional<double> kPa = source_->read();
    if (!kPa) return (*handler)(std::nullopt, std::string("the pressure sensor could not be read"));
    if (!reference_) reference_ = *kPa;
    AltitudeData data;
    data.pressure = *kPa;
    data.relativeAltitude = heightDifference(*kPa, *reference_);
    data.timestamp = core::Clock::now().timeIntervalSince1970;
    (*handler)(data, std::nullopt);
}

}  // namespace platform::sensors
