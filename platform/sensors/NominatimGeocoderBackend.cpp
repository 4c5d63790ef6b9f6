#include "platform/sensors/NominatimGeocoderBackend.h"

#include "platform/core/MainQueue.h"
#include "platform/core/ServiceModule.h"
#include "platform/json/Decoder.h"
#include "platform/json/Object.h"
#include "platform/sensors/NominatimClient.h"

namespace platform::sensors {

namespace {

struct NominatimAddress {
    std::optional<std::string> city, town, village;
    static bool decode(json::Object& o, NominatimAddress& out) {
        return o.optional("city", out.city) && o.optional("town", out.town) &&
               o.optional("village", out.village);
    }
};

struct NominatimReply {
    std::optional<NominatimAddress> address;
    static bool decode(json::Object& o, NominatimReply& out) { return o.optional("address", out.address); }
};

constexpr const char* kModule = "geocode";

}  // namespace

NominatimGeocoderBackend::NominatimGeocoderBackend(std::string baseUrl) : baseUrl_(std::move(baseUrl)) {
    while (!baseUrl_.empty() && baseUrl_.back() == '/') baseUrl_.pop_back();
}

std::optional<std::string> NominatimGeocoderBackend::localityOf(const std::string& text) {
    auto reply = json::decode<NominatimReply>(text);
    if (!reply || !reply->address) return std::nullopt;
    for (const auto* part : {&reply->address->city, &reply->address->town, &reply->address->village})
        if (*part && !(*part)->empty()) return **part;
    return std::nullopt;
}

GeocoderBackend::Request NominatimGeocoderBackend::reverse(double latitude, double longitude,
                                                           Completion completion) {
    const auto* client =
        core::ServiceModule::service<NominatimClient>(kModule, "stratovane_nominatim_client");
    if (client)
        return client->reverse(baseUrl_, latitude, longitude, &NominatimGeocoderBackend::localityOf,
                               std::move(completion));
    // Without the module every lookup fails, saying why, from the main queue as a lookup would.
    auto request = std::make_shared<bool>(true);
    std::weak_ptr<bool> alive = request;
    core::mainAsync([alive, completion = std::move(completion)] {
        if (!alive.lock() || !completion) return;
        Result answer;
        answer.error =
            "the geocoding client is not installed (" + core::ServiceModule::fileName(kModule) + ")";
        completion(std::move(answer));
    });
    return request;
}

}  // namespace platform::sensors
