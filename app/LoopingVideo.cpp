#include "app/LoopingVideo.h"

#include "platform/core/Bundle.h"
#include "platform/core/Console.h"
#include "platform/core/NotificationCenter.h"

using namespace platform::view;
using platform::core::Notification;
using platform::core::NotificationCenter;

namespace {

// A publisher of one application notification, for `.onReceive`.
std::shared_ptr<platform::observe::Publisher<Notification>> notifications(std::string_view name) {
    // The centre lives as long as the app; the pointer does not own it.
    return {std::shared_ptr<void>(), &NotificationCenter::defaultCenter().publisher(name)};
}

// The clip's sky, shown where no video can play (no display, or no clip).
View sky(const std::string& resource) {
    Gradient colours = resource == "login" ? Gradient{{Color(0x0E1A3A), Color(0x2A3F78), Color(0x6B5A8E)}}
                                           : Gradient{{Color(0x7FB8F0), Color(0xBFDDF7), Color(0xFFE2C2)}};
    return Rectangle().fill(LinearGradient(colours, UnitPoint::top(), UnitPoint::bottom()));
}

}  // namespace

void LoopingVideo::startLoopingPlayback(const std::shared_ptr<platform::system::VideoPlayer>& player) {
    player->play();
    std::weak_ptr<platform::system::VideoPlayer> weak = player;
    player->setOnEndOfItem([weak] {
        if (auto p = weak.lock()) {
            p->seekToZero();
            p->play();
        }
    });
}

View LoopingVideo::body(State& state, Context& context) const {
    if (!state.avPlayer) {
        auto file = platform::core::Bundle::main().path(resource, "mp4", "videos");
        const bool inWindow = context.environment().get<NativeWidgetHostKey>() != nullptr;
        state.avPlayer =
            std::make_shared<platform::system::VideoPlayer>(file ? file->string() : std::string(), inWindow);
    }
    auto player = state.avPlayer;
    View picture = player->isLive() ? ZStack({sky(resource), NativeView(player)}) : sky(resource);
    return picture.onAppear([player] { startLoopingPlayback(player); })
        .onDisappear([player] { player->pause(); })
        .onReceive(notifications(NotificationCenter::willResignActive),
                   [](const Notification&) { platform::core::Console::print("Moving to the background!"); })
        .onReceive(notifications(NotificationCenter::willEnterForeground), [player](const Notification&) {
            platform::core::Console::print("Moving back to the foreground!");
            startLoopingPlayback(player);
        });
}
