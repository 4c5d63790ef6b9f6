// The media framework's service module (stratovane-gstreamer): the video player's choice of
// decoder, made once before its first stream.
#include <gst/gst.h>

// The clips are small backgrounds: one decoding thread is plenty. libav's H.264 decoder, first
// by rank, starts a thread per processor core, each with its own frame buffers (some 70 MB for
// a 360x640 clip on a 15-core machine); OpenH264's decoder, where it is installed, decodes on
// the stream's own thread. It goes first for the streams it takes (baseline H.264, as the app's
// clips are); libav's stays for the others. Web views play their media in a process of their
// own, with GStreamer's ranks. False when GStreamer does not start.
extern "C" __attribute__((visibility("default"))) bool stratovane_prefer_single_threaded_decoding() {
    if (!gst_init_check(nullptr, nullptr, nullptr)) return false;
    GstRegistry* registry = gst_registry_get();
    GstPluginFeature* openh264 = gst_registry_lookup_feature(registry, "openh264dec");
    GstPluginFeature* libav = gst_registry_lookup_feature(registry, "avdec_h264");
    if (openh264 && libav && gst_plugin_feature_get_rank(openh264) > GST_RANK_NONE &&
        gst_plugin_feature_get_rank(libav) >= gst_plugin_feature_get_rank(openh264)) {
        gst_plugin_feature_set_rank(libav, gst_plugin_feature_get_rank(openh264) - 1);
    }
    if (openh264) gst_object_unref(openh264);
    if (libav) gst_object_unref(libav);
    return true;
}
