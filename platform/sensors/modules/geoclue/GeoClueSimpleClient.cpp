// The location service's module (stratovane-geoclue): GeoClue 2 through libgeoclue's simple client.
#include <geoclue.h>

#include "platform/sensors/GeoClue.h"

namespace {

using platform::sensors::Fix;
using platform::sensors::GeoClue;

// The client's GLib objects, kept while a start may still answer.
struct Session {
    GeoClue::Events events;
    GCancellable* cancellable = g_cancellable_new();
    GClueSimple* simple = nullptr;
    gulong notifyHandler = 0;

    ~Session() {
        g_cancellable_cancel(cancellable);
        if (simple && notifyHandler) g_signal_handler_disconnect(simple, notifyHandler);
        if (simple) g_object_unref(simple);
        g_object_unref(cancellable);
    }

    void deliverLocation() {
        GClueLocation* location = gclue_simple_get_location(simple);
        if (!location || !events.fix) return;
        Fix fix;
        fix.latitude = gclue_location_get_latitude(location);
        fix.longitude = gclue_location_get_longitude(location);
        const double altitude = gclue_location_get_altitude(location);
        fix.altitude = altitude > -1e300 ? altitude : 0;
        fix.horizontalAccuracy = gclue_location_get_accuracy(location);
        if (GVariant* stamp = gclue_location_get_timestamp(location)) {
            guint64 seconds = 0, micros = 0;
            g_variant_get(stamp, "(tt)", &seconds, &micros);
            fix.timestamp = static_cast<double>(seconds) + static_cast<double>(micros) / 1e6;
        }
        events.fix(fix);
    }

    static void onLocation(GObject*, GParamSpec*, gpointer data) {
        static_cast<Session*>(data)->deliverLocation();
    }

    static void onStarted(GObject*, GAsyncResult* result, gpointer data) {
        auto* box = static_cast<std::weak_ptr<Session>*>(data);
        auto session = box->lock();
        delete box;
        GError* error = nullptr;
        GClueSimple* simple = gclue_simple_new_with_thresholds_finish(result, &error);
        if (!session) {
            if (simple) g_object_unref(simple);
            if (error) g_error_free(error);
            return;
        }
        if (!simple) {
            if (session->events.failed) session->events.failed(error);
            if (error) g_error_free(error);
            return;
        }
        session->simple = simple;
        session->notifyHandler =
            g_signal_connect(simple, "notify::location", G_CALLBACK(&Session::onLocation), session.get());
        if (session->events.started) session->events.started();
        session->deliverLocation();
    }
};

class SimpleClient final : public GeoClue::Client {
  public:
    explicit SimpleClient(std::shared_ptr<Session> session) : session_(std::move(session)) {}

  private:
    std::shared_ptr<Session> session_;
};

class SimpleGeoClue final : public GeoClue {
  public:
    std::unique_ptr<Client> start(const std::string& desktopId, Events events) const override {
        auto session = std::make_shared<Session>();
        session->events = std::move(events);
        gclue_simple_new_with_thresholds(desktopId.c_str(), GCLUE_ACCURACY_LEVEL_EXACT, 0, 0,
                                         session->cancellable, &Session::onStarted,
                                         new std::weak_ptr<Session>(session));
        return std::make_unique<SimpleClient>(std::move(session));
    }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const GeoClue* stratovane_geoclue() {
    static const SimpleGeoClue geoclue;
    return &geoclue;
}
