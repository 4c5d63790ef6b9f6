#include "platform/sensors/ReverseGeocoder.h"

#include <algorithm>
#include <deque>

#include "platform/core/MainQueue.h"
#include "platform/core/Settings.h"
#include "platform/sensors/NominatimGeocoderBackend.h"

namespace platform::sensors {

namespace {

std::shared_ptr<GeocoderBackend>& installedBackend() {
    static std::shared_ptr<GeocoderBackend> backend;
    return backend;
}

}  // namespace

std::shared_ptr<GeocoderBackend> GeocoderBackend::shared() {
    auto& backend = installedBackend();
    if (!backend)
        backend = std::make_shared<NominatimGeocoderBackend>(core::Settings::value("GEOCODER_BASE_URL"));
    return backend;
}

void GeocoderBackend::install(std::shared_ptr<GeocoderBackend> backend) {
    installedBackend() = std::move(backend);
}

struct ReverseGeocoder::Lookup {
    double latitude = 0, longitude = 0;
    Completion completion;
    GeocoderBackend::Request request;
    bool done = false;
};

namespace {

// The turns of every geocoder of the process: lookups waiting, in the order they came.
struct Turns {
    std::deque<std::weak_ptr<ReverseGeocoder::Lookup>> waiting;
    std::optional<double> lastSent;
    std::weak_ptr<core::MainQueue> clock;  // whose time lastSent is (tests install new queues)
    bool scheduled = false;

    static Turns& shared() {
        static Turns turns;
        return turns;
    }

    void add(const std::shared_ptr<ReverseGeocoder::Lookup>& lookup) {
        waiting.push_back(lookup);
        next();
    }

    void next() {
        if (clock.lock() != core::MainQueue::installed()) {
            lastSent.reset();
            scheduled = false;
        }
        while (!waiting.empty() && waiting.front().expired()) waiting.pop_front();
        if (waiting.empty() || scheduled) return;
        const double now = core::MainQueue::main().now();
        const double wait = lastSent ? *lastSent + ReverseGeocoder::kMinimumInterval - now : 0;
        if (wait > 0) {
            scheduled = true;
            clock = core::MainQueue::installed();
            core::mainAsyncAfter(wait, [] {
                Turns& turns = shared();
                turns.scheduled = false;
                turns.next();
            });
            return;
        }
        auto lookup = waiting.front().lock();
        waiting.pop_front();
        lastSent = now;
        clock = core::MainQueue::installed();
        send(lookup);
        next();
    }

    static void send(const std::shared_ptr<ReverseGeocoder::Lookup>& lookup) {
        std::weak_ptr<ReverseGeocoder::Lookup> weak = lookup;
        lookup->request = GeocoderBackend::shared()->reverse(
            lookup->latitude, lookup->longitude, [weak](GeocoderBackend::Result result) {
                auto held = weak.lock();
                if (!held || held->done) return;
                held->done = true;
                auto completion = std::move(held->completion);
                if (completion) completion(std::move(result.placemarks), std::move(result.error));
            });
    }
};

}  // namespace

ReverseGeocoder::ReverseGeocoder() = default;

ReverseGeocoder::~ReverseGeocoder() = default;

void ReverseGeocoder::reverseGeocodeLocation(double latitude, double longitude, Completion completion) {
    sent_.erase(std::remove_if(sent_.begin(), sent_.end(), [](const auto& l) { return l->done; }),
                sent_.end());
    if (waiting_ && !waiting_->request)
        waiting_.reset();  // not sent yet: the newer one takes its turn
    else if (waiting_)
        sent_.push_back(std::move(waiting_));
    auto lookup = std::make_shared<Lookup>();
    lookup->latitude = latitude;
    lookup->longitude = longitude;
    lookup->completion = std::move(completion);
    waiting_ = lookup;
    Turns::shared().add(lookup);
}

}  // namespace platform::sensors
