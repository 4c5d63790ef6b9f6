#pragma once

#include <cairo.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace platform::core {
class MainQueue;
}

namespace platform::view {

// Image surfaces that frames make again and again at the same sizes (the window's layers, the
// kept drawings of components), kept for the next frame once given back. Blocks this large come
// from the system and go back to it when freed (the program's allocator settings), so a surface
// made fresh every frame costs the system's work of mapping and clearing its pages each time;
// one taken from here is only cleared.
//
// Main thread only. A surface is taken back only when the pool's reference is its last (nothing
// else still draws from it); the spare ones are kept up to `limit()` bytes, the least recently
// given back going first. With an idle time set, a spare that is not taken again within that
// time of being given back goes back to the system then, however many other surfaces frames
// take and give meanwhile (a clock that draws every second keeps only what it uses).
class SurfacePool {
  public:
    static SurfacePool& shared();

    SurfacePool();
    ~SurfacePool();
    SurfacePool(const SurfacePool&) = delete;
    SurfacePool& operator=(const SurfacePool&) = delete;

    // An image surface of `width` x `height` pixels, transparent throughout when `clear` (else
    // holding whatever it held: for a caller that writes every pixel).
    cairo_surface_t* take(cairo_format_t format, int width, int height, bool clear = true);
    // Takes back the caller's reference to `surface` (which need not have come from here).
    void give(cairo_surface_t* surface);

    // How long a spare waits to be taken again, in seconds of the main queue's clock; 0 (as
    // made) keeps spares until the limit pushes them out. The spares are looked at on the main
    // queue when the oldest of them comes to that age, not at each frame.
    void setIdleTime(double seconds);
    double idleTime() const { return idle_; }

    void setLimit(std::size_t bytes);
    std::size_t limit() const { return limit_; }
    // The spare surfaces kept now, and how many takes were served by them and by new ones.
    std::size_t spareBytes() const { return bytes_; }
    std::size_t spareCount() const { return spare_.size(); }
    unsigned long long reused() const { return reused_; }
    unsigned long long made() const { return made_; }

  private:
    void evict();
    // The main queue now installed, whose clock the spares' times are read on.
    std::shared_ptr<core::MainQueue> clock();
    // Asks the main queue to let go of the idle spares when the oldest comes of age, unless
    // that is asked already.
    void scheduleTrim();
    void trimIdle();

    struct Spare {
        cairo_surface_t* surface;
        std::size_t bytes;
        double since;  // when it was given back (the main queue's clock)
    };
    std::vector<Spare> spare_;  // oldest first
    std::size_t bytes_ = 0;
    std::size_t limit_ = 24u << 20;
    double idle_ = 0;
    unsigned long long reused_ = 0, made_ = 0;
    // The queue the spares' times come from, and the trim asked of it (one at a time; a trim
    // of an earlier number, or of a pool gone, does nothing).
    std::weak_ptr<core::MainQueue> clock_;
    bool trimAsked_ = false;
    unsigned long long trimNumber_ = 0;
    std::shared_ptr<SurfacePool*> self_;
};

}  // namespace platform::view
