#include "platform/sensors/GeoClueLocationService.h"

#include "platform/core/Console.h"
#include "platform/core/ServiceModule.h"
#include "platform/core/Settings.h"

namespace platform::sensors {

namespace {

constexpr const char* kModule = "geoclue";

const GeoClue* geoClue() {
    return core::ServiceModule::service<GeoClue>(kModule, "stratovane_geoclue");
}

}  // namespace

GeoClueLocationService::GeoClueLocationService() = default;

GeoClueLocationService::~GeoClueLocationService() = default;

AuthorizationStatus GeoClueLocationService::statusForStartError(const GError* error) {
    if (error && g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_ACCESS_DENIED))
        return authorization::denied;
    return authorization::restricted;
}

void GeoClueLocationService::requestWhenInUseAuthorization() {
    if (started_) return;
    started_ = true;
    const GeoClue* geoclue = geoClue();
    if (!geoclue) {
        core::Console::print("location service: the location client is not installed (" +
                             core::ServiceModule::fileName(kModule) + ")");
        setAuthorizationStatus(authorization::restricted);
        return;
    }
    GeoClue::Events events;
    events.started = [this] { setAuthorizationStatus(authorization::authorizedWhenInUse); };
    events.failed = [this](const GError* error) {
        core::Console::print(std::string("location service: ") + (error ? error->message : "no client"));
        setAuthorizationStatus(statusForStartError(error));
    };
    events.fix = [this](const Fix& fix) { deliverFixes({fix}); };
    client_ = geoclue->start(core::Settings::value("BUNDLE_ID"), std::move(events));
}

}  // namespace platform::sensors
