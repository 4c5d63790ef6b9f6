#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/view/NativeView.h"

typedef struct _GtkMediaStream GtkMediaStream;

namespace platform::system {

// A video clip played from GTK's media stream, shown by a picture widget: play, pause, back to the
// start, and a call at the end of the clip. Laid out where it is offered no size, it takes the
// clip's own (so a view that fills its frame keeps the clip's shape); until the clip's first
// picture it shows nothing, and a view drawn behind it shows through. Without a display there is no stream:
// the player records what it was asked ("play", "pause", "seek 0") and `finishItem()` stands for the end of
// the clip in tests.
class VideoPlayer final : public view::NativeWidget {
  public:
    explicit VideoPlayer(std::string path, bool live = true);
    ~VideoPlayer() override;
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    void play();
    void pause();
    void seekToZero();
    // Called on the main thread when the clip reaches its end.
    void setOnEndOfItem(std::function<void()> action) { onEnd_ = std::move(action); }

    bool isPlaying() const { return playing_; }
    bool isLive() const { return stream_ != nullptr; }
    const std::string& path() const { return path_; }
    const std::vector<std::string>& actions() const { return actions_; }
    // Where the stream is, in seconds (0 headless); whether it has started showing the clip.
    double position() const;
    bool isPrepared() const;

    // Headless: the clip ends now.
    void finishItem();

    GtkWidget* widget() override { return video_; }
    // The app's clips are backgrounds: the screens draw over them.
    bool isBackground() const override { return true; }
    std::optional<view::Size> idealSize() const override;
    bool hasContent() const override { return hasPicture_; }
    std::string placeholderLabel() const override;

  private:
    struct Signals;
    std::string path_;
    GtkMediaStream* stream_ = nullptr;
    GtkWidget* video_ = nullptr;
    std::function<void()> onEnd_;
    std::vector<std::string> actions_;
    bool playing_ = false;
    bool hasPicture_ = false;
};

}  // namespace platform::system
