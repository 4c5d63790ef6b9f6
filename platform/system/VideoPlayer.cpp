#include "platform/system/VideoPlayer.h"

#include <gtk/gtk.h>

#include "platform/core/Console.h"
#include "platform/core/ServiceModule.h"
#include "platform/view/Display.h"

namespace platform::system {

struct VideoPlayer::Signals {
    static void ended(GObject*, GParamSpec*, gpointer data) {
        auto* self = static_cast<VideoPlayer*>(data);
        if (!gtk_media_stream_get_ended(self->stream_)) return;
        self->playing_ = false;
        if (self->onEnd_) self->onEnd_();
    }
    // The stream learnt the clip's size.
    static void sizeChanged(GdkPaintable*, gpointer data) {
        static_cast<VideoPlayer*>(data)->contentChanged();
    }
    // A new picture of the clip; the first one is what the view waits for.
    static void pictureChanged(GdkPaintable*, gpointer data) {
        auto* self = static_cast<VideoPlayer*>(data);
        if (self->hasPicture_) return;
        self->hasPicture_ = true;
        self->contentChanged();
    }
    static void error(GObject*, GParamSpec*, gpointer data) {
        auto* self = static_cast<VideoPlayer*>(data);
        if (const GError* e = gtk_media_stream_get_error(self->stream_))
            core::consoleLog("Video ", self->path_, " cannot play: ", e->message);
    }
};

namespace {

// GTK's media streams play through GStreamer; the service module stratovane-gstreamer tunes its
// choice of decoder for the app's clips (see there) before the first stream. The clip plays
// without the tuning when the module is missing.
void preferSingleThreadedDecoding() {
    static const bool tuned = [] {
        using Entry = bool (*)();
        auto entry =
            core::ServiceModule::entry<Entry>("gstreamer", "stratovane_prefer_single_threaded_decoding");
        return entry && entry();
    }();
    (void)tuned;
}

}  // namespace

VideoPlayer::VideoPlayer(std::string path, bool live) : path_(std::move(path)) {
    if (!live || !view::displayAvailable()) return;
    preferSingleThreadedDecoding();
    stream_ = gtk_media_file_new_for_filename(path_.c_str());
    // The stream is a paintable shown by a picture, not by a GtkVideo: a video view realizes its
    // stream on the window, and GTK's GStreamer stream then makes a GL context of its own and
    // uploads every frame through it (and the view adds playback controls). An unrealized stream
    // hands the picture its frames in memory; a clip the size of a background needs nothing
    // more. The clips are backgrounds: the picture keeps the clip's aspect ratio and covers the
    // whole of its frame, cropping what reaches past it (no bars on a screen of another shape).
    video_ = gtk_picture_new_for_paintable(GDK_PAINTABLE(stream_));
    g_object_ref_sink(video_);
    gtk_picture_set_can_shrink(GTK_PICTURE(video_), TRUE);
    gtk_picture_set_content_fit(GTK_PICTURE(video_), GTK_CONTENT_FIT_COVER);
    g_signal_connect(stream_, "notify::ended", G_CALLBACK(&Signals::ended), this);
    g_signal_connect(stream_, "notify::error", G_CALLBACK(&Signals::error), this);
    g_signal_connect(stream_, "invalidate-size", G_CALLBACK(&Signals::sizeChanged), this);
    g_signal_connect(stream_, "invalidate-contents", G_CALLBACK(&Signals::pictureChanged), this);
}

VideoPlayer::~VideoPlayer() {
    if (stream_) {
        g_signal_handlers_disconnect_by_data(stream_, this);
        gtk_media_stream_pause(stream_);
    }
    if (video_) {
        gtk_picture_set_paintable(GTK_PICTURE(video_), nullptr);
        if (GtkWidget* parent = gtk_widget_get_parent(video_)) {
            if (GTK_IS_WINDOW(parent))
                gtk_window_set_child(GTK_WINDOW(parent), nullptr);
            else
                gtk_widget_unparent(video_);
        }
        g_object_unref(video_);
    }
    if (stream_) g_object_unref(stream_);
}

void VideoPlayer::play() {
    actions_.push_back("play");
    playing_ = true;
    if (stream_) gtk_media_stream_play(stream_);
}

void VideoPlayer::pause() {
    actions_.push_back("pause");
    playing_ = false;
    if (stream_) gtk_media_stream_pause(stream_);
}

void VideoPlayer::seekToZero() {
    actions_.push_back("seek 0");
    if (stream_) gtk_media_stream_seek(stream_, 0);
}

double VideoPlayer::position() const {
    return stream_ ? double(gtk_media_stream_get_timestamp(stream_)) / G_USEC_PER_SEC : 0;
}

std::optional<view::Size> VideoPlayer::idealSize() const {
    if (!stream_) return std::nullopt;
    const int width = gdk_paintable_get_intrinsic_width(GDK_PAINTABLE(stream_));
    const int height = gdk_paintable_get_intrinsic_height(GDK_PAINTABLE(stream_));
    if (width <= 0 || height <= 0) return std::nullopt;
    return view::Size{double(width), double(height)};
}

bool VideoPlayer::isPrepared() const {
    return stream_ && gtk_media_stream_is_prepared(stream_);
}

void VideoPlayer::finishItem() {
    playing_ = false;
    if (onEnd_) onEnd_();
}

std::string VideoPlayer::placeholderLabel() const {
    const auto slash = path_.find_last_of('/');
    return "Video: " + (slash == std::string::npos ? path_ : path_.substr(slash + 1));
}

}  // namespace platform::system
