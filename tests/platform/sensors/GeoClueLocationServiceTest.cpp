// The system's location service, where one runs: the first request starts GeoClue's client.
#include <geoclue.h>
#include <glib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/ManualMainQueue.h"
#include "platform/sensors/GeoClueLocationService.h"

namespace {

using namespace platform::sensors;

TEST(GeoClueLocationServiceTest, StartErrorsGiveDeniedOrRestricted) {
    GError* denied = g_error_new_literal(G_DBUS_ERROR, G_DBUS_ERROR_ACCESS_DENIED, "no");
    GError* unknown = g_error_new_literal(G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN, "no service");
    GError* other = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "no bus");
    EXPECT_EQ(GeoClueLocationService::statusForStartError(denied), authorization::denied);
    EXPECT_EQ(GeoClueLocationService::statusForStartError(unknown), authorization::restricted);
    EXPECT_EQ(GeoClueLocationService::statusForStartError(other), authorization::restricted);
    g_error_free(denied);
    g_error_free(unknown);
    g_error_free(other);
}

TEST(GeoClueLocationServiceTest, TheFirstRequestStartsTheClient) {
    auto queue = platform::core::ManualMainQueue::installNew();
    auto service = std::make_shared<GeoClueLocationService>();
    EXPECT_EQ(service->authorizationStatus(), authorization::notDetermined);
    service->requestWhenInUseAuthorization();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (service->authorizationStatus() == authorization::notDetermined &&
           std::chrono::steady_clock::now() < deadline) {
        if (!g_main_context_iteration(nullptr, FALSE))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (service->authorizationStatus() == authorization::restricted)
        GTEST_SKIP() << "no GeoClue service on this machine";
    EXPECT_TRUE(service->authorizationStatus() == authorization::authorizedWhenInUse ||
                service->authorizationStatus() == authorization::denied);
}

}  // namespace
