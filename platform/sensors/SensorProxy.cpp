#include "platform/sensors/SensorProxy.h"

namespace platform::sensors {

SensorProxy::SensorProxy(const char* objectPath, const char* interfaceName) {
    GError* error = nullptr;
    GDBusProxy* proxy =
        g_dbus_proxy_new_for_bus_sync(G_BUS_TYPE_SYSTEM, G_DBUS_PROXY_FLAGS_DO_NOT_AUTO_START, nullptr,
                                      "net.hadess.SensorProxy", objectPath, interfaceName, nullptr, &error);
    if (error) g_error_free(error);
    if (!proxy) return;
    gchar* owner = g_dbus_proxy_get_name_owner(proxy);
    if (!owner) {
        g_object_unref(proxy);
        return;
    }
    g_free(owner);
    proxy_ = proxy;
    handler_ =
        g_signal_connect(proxy_, "g-properties-changed", G_CALLBACK(&SensorProxy::propertiesChanged), this);
}

SensorProxy::~SensorProxy() {
    if (!proxy_) return;
    g_signal_handler_disconnect(proxy_, handler_);
    g_object_unref(proxy_);
}

GVariant* SensorProxy::property(const char* name, const GVariantType* type) const {
    if (!proxy_) return nullptr;
    GVariant* value = g_dbus_proxy_get_cached_property(proxy_, name);
    if (value && !g_variant_is_of_type(value, type)) {
        g_variant_unref(value);
        return nullptr;
    }
    return value;
}

std::optional<bool> SensorProxy::boolean(const char* name) const {
    GVariant* value = property(name, G_VARIANT_TYPE_BOOLEAN);
    if (!value) return std::nullopt;
    bool result = g_variant_get_boolean(value);
    g_variant_unref(value);
    return result;
}

std::optional<double> SensorProxy::number(const char* name) const {
    GVariant* value = property(name, G_VARIANT_TYPE_DOUBLE);
    if (!value) return std::nullopt;
    double result = g_variant_get_double(value);
    g_variant_unref(value);
    return result;
}

std::optional<std::string> SensorProxy::text(const char* name) const {
    GVariant* value = property(name, G_VARIANT_TYPE_STRING);
    if (!value) return std::nullopt;
    std::string result = g_variant_get_string(value, nullptr);
    g_variant_unref(value);
    return result;
}

void SensorProxy::call(const char* method) const {
    if (proxy_)
        g_dbus_proxy_call(proxy_, method, nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr, nullptr);
}

void SensorProxy::onChange(std::function<void()> changed) {
    changed_ = std::move(changed);
}

void SensorProxy::propertiesChanged(GDBusProxy*, GVariant*, GStrv, gpointer self) {
    auto* proxy = static_cast<SensorProxy*>(self);
    if (proxy->changed_) proxy->changed_();
}

}  // namespace platform::sensors
