#include "platform/sensors/LocationClient.h"

namespace platform::sensors {

LocationClient::LocationClient() : service_(LocationService::shared()) {}

LocationClient::~LocationClient() = default;

AuthorizationStatus LocationClient::authorizationStatus() const {
    return service_->authorizationStatus();
}

void LocationClient::setDelegate(Delegate delegate) {
    *delegate_ = std::move(delegate);
    std::weak_ptr<Delegate> weak = delegate_;
    authorizationToken_ = service_->observe({[weak](AuthorizationStatus) {
                                                 auto d = weak.lock();
                                                 if (d && d->didChangeAuthorization)
                                                     d->didChangeAuthorization();
                                             },
                                             nullptr});
}

void LocationClient::requestWhenInUseAuthorization() {
    service_->requestWhenInUseAuthorization();
}

void LocationClient::startUpdatingLocation() {
    if (fixToken_) return;
    // The token lives in this client, so the handler never outlives it.
    fixToken_ = service_->observe({nullptr, [this](const std::vector<Fix>& fixes) { receive(fixes); }});
}

void LocationClient::stopUpdatingLocation() {
    fixToken_.reset();
}

void LocationClient::receive(const std::vector<Fix>& fixes) {
    std::vector<Fix> passed;
    for (const Fix& fix : fixes) {
        if (distanceFilter > 0 && lastDelivered_ && fix.distance(*lastDelivered_) < distanceFilter) continue;
        lastDelivered_ = fix;
        passed.push_back(fix);
    }
    // An empty list from the source is handed on as it is; a list the filter emptied is not.
    if (passed.empty() && !fixes.empty()) return;
    if (delegate_->didUpdateLocations) delegate_->didUpdateLocations(passed);
}

bool LocationClient::headingAvailable() {
    return HeadingService::shared()->available();
}

void LocationClient::startUpdatingHeading() {
    if (headingToken_) return;
    std::weak_ptr<Delegate> weak = delegate_;
    headingToken_ = HeadingService::shared()->observe([weak](const Heading& heading) {
        auto d = weak.lock();
        if (d && d->didUpdateHeading) d->didUpdateHeading(heading);
    });
}

void LocationClient::stopUpdatingHeading() {
    headingToken_.reset();
}

}  // namespace platform::sensors
