#include "platform/sensors/PressureSource.h"

#include "platform/sensors/IioPressureSource.h"
#include "platform/sensors/MotionAccess.h"
#include "platform/sensors/SensorSettings.h"
#include "platform/sensors/SimulatedPressureSource.h"

namespace platform::sensors {

namespace {

std::shared_ptr<PressureSource>& installed() {
    static std::shared_ptr<PressureSource> source;
    return source;
}

}  // namespace

std::shared_ptr<PressureSource> PressureSource::shared() {
    auto& source = installed();
    if (!source) {
        if (SensorSettings::simulated())
            source = std::make_shared<SimulatedPressureSource>();
        else
            source = std::make_shared<IioPressureSource>();
    }
    return source;
}

int PressureSource::authorizationStatus() const {
    return MotionAccess::shared()->authorizationStatus();
}

void PressureSource::install(std::shared_ptr<PressureSource> source) {
    installed() = std::move(source);
}

}  // namespace platform::sensors
