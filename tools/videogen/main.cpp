// Renders the app's two looping clips: resources "intro" and "login" (mp4).
//   stratovane-videogen <output folder>
#include <gst/app/gstappsrc.h>
#include <gst/gst.h>

#include <cstdio>
#include <string>

#include "SkyClip.h"

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 640;
constexpr int kFps = 24;
constexpr int kSeconds = 8;

bool encode(const std::string& file, videogen::SkyMood mood) {
    std::string description =
        "appsrc name=frames is-live=false format=time "
        "caps=video/x-raw,format=BGRx,width=" +
        std::to_string(kWidth) + ",height=" + std::to_string(kHeight) + ",framerate=" + std::to_string(kFps) +
        "/1 ! videoconvert ! video/x-raw,format=I420 ! openh264enc bitrate=600000 ! h264parse ! mp4mux ! "
        "filesink location=\"" +
        file + "\"";
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch(description.c_str(), &error);
    if (!pipeline) {
        std::fprintf(stderr, "videogen: %s\n", error ? error->message : "no pipeline");
        return false;
    }
    GstElement* source = gst_bin_get_by_name(GST_BIN(pipeline), "frames");
    gst_element_set_state(pipeline, GST_STATE_PLAYING);

    const int frames = kFps * kSeconds;
    for (int i = 0; i < frames; ++i) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
        cairo_t* cr = cairo_create(surface);
        videogen::drawSkyFrame(cr, kWidth, kHeight, static_cast<double>(i) / frames, mood);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        const gsize size = static_cast<gsize>(cairo_image_surface_get_stride(surface)) * kHeight;
        GstBuffer* buffer = gst_buffer_new_allocate(nullptr, size, nullptr);
        gst_buffer_fill(buffer, 0, cairo_image_surface_get_data(surface), size);
        GST_BUFFER_PTS(buffer) = gst_util_uint64_scale(i, GST_SECOND, kFps);
        GST_BUFFER_DURATION(buffer) = gst_util_uint64_scale(1, GST_SECOND, kFps);
        gst_app_src_push_buffer(GST_APP_SRC(source), buffer);
        cairo_surface_destroy(surface);
    }
    gst_app_src_end_of_stream(GST_APP_SRC(source));

    GstBus* bus = gst_element_get_bus(pipeline);
    GstMessage* message = gst_bus_timed_pop_filtered(
        bus, GST_CLOCK_TIME_NONE, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    bool ok = message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
    if (!ok && message) {
        GError* err = nullptr;
        gst_message_parse_error(message, &err, nullptr);
        std::fprintf(stderr, "videogen: %s\n", err ? err->message : "encoding failed");
        if (err) g_error_free(err);
    }
    if (message) gst_message_unref(message);
    gst_object_unref(bus);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(source);
    gst_object_unref(pipeline);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: stratovane-videogen <output folder>\n");
        return 2;
    }
    gst_init(nullptr, nullptr);
    std::string folder = argv[1];
    bool ok = encode(folder + "/intro.mp4", videogen::SkyMood::dawn) &&
              encode(folder + "/login.mp4", videogen::SkyMood::dusk);
    return ok ? 0 : 1;
}
