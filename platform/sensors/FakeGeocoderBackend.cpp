#include "platform/sensors/FakeGeocoderBackend.h"

#include "platform/core/MainQueue.h"

namespace platform::sensors {

GeocoderBackend::Request FakeGeocoderBackend::reverse(double latitude, double longitude,
                                                      Completion completion) {
    auto held = std::make_shared<Completion>(std::move(completion));
    requests_.push_back({latitude, longitude, held});
    return held;
}

bool FakeGeocoderBackend::answer(std::size_t index, Result result) {
    if (index >= requests_.size()) return false;
    auto completion = requests_[index].completion.lock();
    if (!completion) return false;
    requests_[index].completion.reset();
    if (result.placemarks)
        for (Placemark& mark : *result.placemarks) {
            mark.latitude = requests_[index].latitude;
            mark.longitude = requests_[index].longitude;
        }
    std::weak_ptr<Completion> weak = completion;
    core::mainAsync([weak, result = std::move(result)] {
        auto completion = weak.lock();
        if (completion && *completion) (*completion)(result);
    });
    return true;
}

GeocoderBackend::Result FakeGeocoderBackend::place(std::optional<std::string> locality) {
    Placemark mark;
    mark.locality = std::move(locality);
    return {std::vector<Placemark>{mark}, std::nullopt};
}

}  // namespace platform::sensors
