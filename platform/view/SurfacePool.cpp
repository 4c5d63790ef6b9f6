#include "platform/view/SurfacePool.h"

#include <chrono>
#include <cstring>

namespace platform::view {

namespace {

double monotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::size_t bytesOf(cairo_surface_t* surface) {
    return std::size_t(cairo_image_surface_get_stride(surface)) *
           std::size_t(cairo_image_surface_get_height(surface));
}

}  // namespace

SurfacePool& SurfacePool::shared() {
    static SurfacePool* pool = new SurfacePool();  // lives as long as the program's surfaces
    return *pool;
}

SurfacePool::~SurfacePool() {
    for (const auto& s : spare_) cairo_surface_destroy(s.surface);
}

cairo_surface_t* SurfacePool::take(cairo_format_t format, int width, int height, bool clear) {
    // The most recently given back first: its pages are the likeliest still in the caches.
    for (auto it = spare_.rbegin(); it != spare_.rend(); ++it) {
        cairo_surface_t* s = it->surface;
        if (cairo_image_surface_get_format(s) != format || cairo_image_surface_get_width(s) != width ||
            cairo_image_surface_get_height(s) != height)
            continue;
        bytes_ -= it->bytes;
        spare_.erase(std::next(it).base());
        ++reused_;
        if (clear) {
            cairo_surface_flush(s);
            std::memset(cairo_image_surface_get_data(s), 0, bytesOf(s));
            cairo_surface_mark_dirty(s);
        }
        return s;
    }
    ++made_;
    return cairo_image_surface_create(format, width, height);
}

void SurfacePool::give(cairo_surface_t* surface) {
    if (!surface) return;
    // Another holder still draws from it, or it is not plain pixels of its own.
    if (cairo_surface_get_reference_count(surface) != 1 ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE || cairo_surface_status(surface) ||
        !cairo_image_surface_get_data(surface)) {
        cairo_surface_destroy(surface);
        return;
    }
    const std::size_t bytes = bytesOf(surface);
    if (bytes > limit_) {
        cairo_surface_destroy(surface);
        return;
    }
    spare_.push_back({surface, bytes, monotonicSeconds()});
    bytes_ += bytes;
    evict();
}

void SurfacePool::trim(double seconds) {
    const double before = monotonicSeconds() - seconds;
    std::erase_if(spare_, [&](const Spare& s) {
        if (s.since > before) return false;
        bytes_ -= s.bytes;
        cairo_surface_destroy(s.surface);
        return true;
    });
}

void SurfacePool::setLimit(std::size_t bytes) {
    limit_ = bytes;
    evict();
}

void SurfacePool::evict() {
    std::size_t drop = 0;
    while (bytes_ > limit_ && drop < spare_.size()) {
        bytes_ -= spare_[drop].bytes;
        cairo_surface_destroy(spare_[drop].surface);
        ++drop;
    }
    spare_.erase(spare_.begin(), spare_.begin() + std::ptrdiff_t(drop));
}

}  // namespace platform::view
