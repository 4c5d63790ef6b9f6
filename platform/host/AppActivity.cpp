#include "platform/host/AppActivity.h"

#include "platform/core/NotificationCenter.h"

namespace platform::host {

void AppActivity::activeChanged(bool active) {
    auto& center = core::NotificationCenter::defaultCenter();
    if (active) {
        if (phase_ == Phase::active) return;
        if (phase_ == Phase::inactive) center.post(core::NotificationCenter::willEnterForeground);
        phase_ = Phase::active;
        center.post(core::NotificationCenter::didBecomeActive);
        return;
    }
    if (phase_ != Phase::active) return;
    phase_ = Phase::inactive;
    center.post(core::NotificationCenter::willResignActive);
}

}  // namespace platform::host
