// Reverse geocoding's service module (stratovane-geocode): geocode-glib's Nominatim client.
#include <geocode-glib/geocode-glib.h>

#include <cctype>

#include "platform/sensors/NominatimClient.h"

using platform::sensors::GeocoderBackend;
using platform::sensors::NominatimClient;
using platform::sensors::Placemark;

// geocode-glib's client, which also keeps the locality of the reply it read.
struct LocalityNominatim {
    GeocodeNominatim parent;
    std::string* locality;
    NominatimClient::LocalityReader reader;
};
struct LocalityNominatimClass {
    GeocodeNominatimClass parent_class;
};

G_DEFINE_TYPE(LocalityNominatim, locality_nominatim, GEOCODE_TYPE_NOMINATIM)

static gchar* locality_nominatim_query_finish(GeocodeNominatim* self, GAsyncResult* result, GError** error) {
    gchar* text = GEOCODE_NOMINATIM_CLASS(locality_nominatim_parent_class)->query_finish(self, result, error);
    auto* own = reinterpret_cast<LocalityNominatim*>(self);
    if (text) {
        if (own->reader)
            if (auto locality = own->reader(text)) *own->locality = *locality;
    }
    return text;
}

static void locality_nominatim_finalize(GObject* object) {
    delete reinterpret_cast<LocalityNominatim*>(object)->locality;
    G_OBJECT_CLASS(locality_nominatim_parent_class)->finalize(object);
}

static void locality_nominatim_class_init(LocalityNominatimClass* klass) {
    GEOCODE_NOMINATIM_CLASS(klass)->query_finish = locality_nominatim_query_finish;
    G_OBJECT_CLASS(klass)->finalize = locality_nominatim_finalize;
}

static void locality_nominatim_init(LocalityNominatim* self) {
    self->locality = new std::string();
    self->reader = nullptr;
}

namespace {

std::optional<std::string> text(const char* value) {
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

// One lookup: geocode-glib's objects, its cancellable and the completion.
struct Lookup {
    GCancellable* cancellable = g_cancellable_new();
    LocalityNominatim* backend = nullptr;
    GeocodeReverse* reverse = nullptr;
    GeocoderBackend::Completion completion;
    double latitude = 0, longitude = 0;

    ~Lookup() {
        g_cancellable_cancel(cancellable);
        if (reverse) g_object_unref(reverse);
        if (backend) g_object_unref(backend);
        g_object_unref(cancellable);
    }

    static void resolved(GObject* source, GAsyncResult* result, gpointer data) {
        auto* box = static_cast<std::weak_ptr<Lookup>*>(data);
        auto lookup = box->lock();
        delete box;
        GError* error = nullptr;
        GeocodePlace* place = geocode_reverse_resolve_finish(GEOCODE_REVERSE(source), result, &error);
        if (!lookup) {
            if (place) g_object_unref(place);
            if (error) g_error_free(error);
            return;
        }
        GeocoderBackend::Result answer;
        if (!place) {
            answer.error = error ? error->message : "no place";
            if (error) g_error_free(error);
        } else {
            Placemark mark;
            mark.name = text(geocode_place_get_name(place));
            mark.locality = lookup->backend->locality->empty() ? text(geocode_place_get_town(place))
                                                               : std::optional(*lookup->backend->locality);
            mark.administrativeArea = text(geocode_place_get_state(place));
            mark.country = text(geocode_place_get_country(place));
            if (auto code = text(geocode_place_get_country_code(place))) {
                for (char& c : *code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                mark.isoCountryCode = code;
            }
            mark.latitude = lookup->latitude;
            mark.longitude = lookup->longitude;
            if (GeocodeLocation* at = geocode_place_get_location(place)) {
                mark.latitude = geocode_location_get_latitude(at);
                mark.longitude = geocode_location_get_longitude(at);
            }
            answer.placemarks = std::vector<Placemark>{mark};
            g_object_unref(place);
        }
        auto completion = std::move(lookup->completion);
        if (completion) completion(std::move(answer));
    }
};

class GeocodeGlibClient final : public NominatimClient {
  public:
    GeocoderBackend::Request reverse(const std::string& baseUrl, double latitude, double longitude,
                                     LocalityReader locality,
                                     GeocoderBackend::Completion completion) const override {
        auto lookup = std::make_shared<Lookup>();
        lookup->completion = std::move(completion);
        lookup->latitude = latitude;
        lookup->longitude = longitude;
        lookup->backend = static_cast<LocalityNominatim*>(
            g_object_new(locality_nominatim_get_type(), "base-url", baseUrl.c_str(),
                         "maintainer-email-address", "", nullptr));
        lookup->backend->reader = locality;
        GeocodeLocation* location =
            geocode_location_new(latitude, longitude, GEOCODE_LOCATION_ACCURACY_UNKNOWN);
        lookup->reverse = geocode_reverse_new_for_location(location);
        g_object_unref(location);
        geocode_reverse_set_backend(lookup->reverse, GEOCODE_BACKEND(lookup->backend));
        geocode_reverse_resolve_async(lookup->reverse, lookup->cancellable, &Lookup::resolved,
                                      new std::weak_ptr<Lookup>(lookup));
        return lookup;
    }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const NominatimClient* stratovane_nominatim_client() {
    static const GeocodeGlibClient client;
    return &client;
}
