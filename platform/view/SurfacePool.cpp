#include "platform/view/SurfacePool.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/core/MainQueue.h"

namespace platform::view {

namespace {

// A spare this close to its idle time when the trim runs goes with the others, rather than
// asking the queue again for the few moments left (the queue's timers keep whole milliseconds).
constexpr double kTrimSlack = 0.01;

std::size_t bytesOf(cairo_surface_t* surface) {
    return std::size_t(cairo_image_surface_get_stride(surface)) *
           std::size_t(cairo_image_surface_get_height(surface));
}

}  // namespace

SurfacePool& SurfacePool::shared() {
    static SurfacePool* pool = new SurfacePool();  // lives as long as the program's surfaces
    return *pool;
}

SurfacePool::SurfacePool() : self_(std::make_shared<SurfacePool*>(this)) {}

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
    if (clear) return cairo_image_surface_create(format, width, height);
    // For a caller that writes every pixel: its memory is not cleared first either.
    const int stride = cairo_format_stride_for_width(format, width);
    void* pixels = std::malloc(std::size_t(stride) * std::size_t(std::max(height, 1)));
    if (!pixels) return cairo_image_surface_create(format, width, height);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels),
                                                                   format, width, height, stride);
    static const cairo_user_data_key_t kOwnPixels{};
    if (cairo_surface_set_user_data(surface, &kOwnPixels, pixels, std::free) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        std::free(pixels);
        return cairo_image_surface_create(format, width, height);
    }
    return surface;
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
    spare_.push_back({surface, bytes, clock()->now()});
    bytes_ += bytes;
    evict();
    scheduleTrim();
}

void SurfacePool::setIdleTime(double seconds) {
    idle_ = std::max(0.0, seconds);
    // A trim asked for the old idle time comes at the wrong moment.
    trimAsked_ = false;
    ++trimNumber_;
    scheduleTrim();
}

std::shared_ptr<core::MainQueue> SurfacePool::clock() {
    core::MainQueue::main();  // installs the program's queue when none is yet
    auto queue = core::MainQueue::installed();
    if (queue != clock_.lock()) {
        // Another queue was installed (each test installs its own): times read on the old one's
        // clock say nothing on this one's, and a trim asked of it may never come. The spares
        // count as given back now.
        const double now = queue->now();
        for (auto& s : spare_) s.since = now;
        clock_ = queue;
        trimAsked_ = false;
        ++trimNumber_;
    }
    return queue;
}

void SurfacePool::scheduleTrim() {
    if (idle_ <= 0 || spare_.empty()) return;
    auto queue = clock();
    if (trimAsked_) return;
    trimAsked_ = true;
    const double wait = std::max(0.0, spare_.front().since + idle_ - queue->now());
    queue->asyncAfter(wait, [self = std::weak_ptr<SurfacePool*>(self_), number = trimNumber_] {
        const auto pool = self.lock();
        if (pool && (*pool)->trimNumber_ == number) (*pool)->trimIdle();
    });
}

void SurfacePool::trimIdle() {
    trimAsked_ = false;
    const double now = clock()->now();
    // The spares are oldest first: those given back at least the idle time ago lead.
    std::size_t old = 0;
    while (old < spare_.size() && spare_[old].since + idle_ <= now + kTrimSlack) {
        bytes_ -= spare_[old].bytes;
        cairo_surface_destroy(spare_[old].surface);
        ++old;
    }
    spare_.erase(spare_.begin(), spare_.begin() + std::ptrdiff_t(old));
    scheduleTrim();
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
