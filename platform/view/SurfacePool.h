#pragma once

#include <cairo.h>

#include <cstddef>
#include <vector>

namespace platform::view {

// Image surfaces that frames make again and again at the same sizes (the window's layers, the
// kept drawings of components), kept for the next frame once given back. Blocks this large come
// from the system and go back to it when freed (the program's allocator settings), so a surface
// made fresh every frame costs the system's work of mapping and clearing its pages each time;
// one taken from here is only cleared.
//
// Main thread only. A surface is taken back only when the pool's reference is its last (nothing
// else still draws from it); the spare ones are kept up to `limit()` bytes, the least recently
// given back going first, and `trim` lets go of those that waited long.
class SurfacePool {
  public:
    static SurfacePool& shared();

    // An image surface of `width` x `height` pixels, transparent throughout when `clear` (else
    // holding whatever it held: for a caller that writes every pixel).
    cairo_surface_t* take(cairo_format_t format, int width, int height, bool clear = true);
    // Takes back the caller's reference to `surface` (which need not have come from here).
    void give(cairo_surface_t* surface);
    // Lets go of the spare surfaces given back more than `seconds` ago.
    void trim(double seconds);

    void setLimit(std::size_t bytes);
    std::size_t limit() const { return limit_; }
    // The spare surfaces kept now, and how many takes were served by them and by new ones.
    std::size_t spareBytes() const { return bytes_; }
    std::size_t spareCount() const { return spare_.size(); }
    unsigned long long reused() const { return reused_; }
    unsigned long long made() const { return made_; }

  private:
    SurfacePool() = default;
    ~SurfacePool();
    void evict();

    struct Spare {
        cairo_surface_t* surface;
        std::size_t bytes;
        double since;  // when it was given back (monotonic seconds)
    };
    std::vector<Spare> spare_;  // oldest first
    std::size_t bytes_ = 0;
    std::size_t limit_ = 24u << 20;
    unsigned long long reused_ = 0, made_ = 0;
};

}  // namespace platform::view
