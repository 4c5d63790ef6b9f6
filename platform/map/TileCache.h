#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::map {

// A decoded tile: an image surface, read-only once made.
class TileImage {
  public:
    explicit TileImage(cairo_surface_t* surface);  // takes the reference
    ~TileImage();
    TileImage(const TileImage&) = delete;
    TileImage& operator=(const TileImage&) = delete;
    cairo_surface_t* surface() const { return surface_; }
    int width() const;
    int height() const;
    std::size_t bytes() const;
    // Decodes PNG data; null for anything else.
    static std::shared_ptr<const TileImage> decodePNG(const std::string& data);

  private:
    cairo_surface_t* surface_;
};

// The tiles of every map: decoded tiles in memory (least recently used go first when they
// pass the byte limit) and their PNG files under the cache folder (bounded too; each kept as
// long as its reply's `max-age` says, or a default). Failures are not kept. Main thread only,
// but for the network replies, which it decodes on their delivery thread.
class TileCache {
  public:
    struct Limits {
        std::size_t memoryBytes = std::size_t(96) << 20;
        std::uintmax_t diskBytes = std::uintmax_t(256) << 20;
        double defaultMaxAge = 24 * 3600;  // seconds, for replies without `max-age`
    };
    struct Stats {
        int memoryHits = 0, diskHits = 0, networkLoads = 0, failures = 0;
    };
    using Completion = std::function<void(std::shared_ptr<const TileImage>)>;

    // The one cache of the app, under STRATOVANE_HOME's Caches/tiles.
    static TileCache& shared();

    TileCache(std::filesystem::path folder, Limits limits);
    ~TileCache();
    TileCache(const TileCache&) = delete;
    TileCache& operator=(const TileCache&) = delete;

    // The tile from memory, else from disk while it is fresh; null when neither has it.
    std::shared_ptr<const TileImage> cached(const std::string& url);
    // The tile in memory only (stand-ins for a tile still loading).
    std::shared_ptr<const TileImage> inMemory(const std::string& url);
    // Loads a tile that `cached` did not have. `done` runs on the main queue with the tile, or
    // null when it failed, unless `owner` is gone by then. Requests of one address share a load.
    void fetch(const std::string& url, std::weak_ptr<const void> owner, Completion done);
    bool isLoading(const std::string& url) const;

    Stats stats() const { return stats_; }
    std::size_t memoryBytes() const { return memoryBytes_; }
    std::uintmax_t diskBytes() const { return diskBytes_; }
    // Drops the tiles in memory (the disk keeps them).
    void clearMemory();
    // Seconds since the epoch; tests replace it.
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
    const std::filesystem::path& folder() const { return folder_; }
    // Where a tile's files lie: this path with ".png" (the tile) and ".expires" (until when).
    std::filesystem::path fileFor(const std::string& url) const;

  private:
    struct Waiter {
        std::weak_ptr<const void> owner;
        Completion done;
    };
    struct Entry {
        std::shared_ptr<const TileImage> image;
        std::list<std::string>::iterator lru;
    };
    struct Alive {};

    void remember(const std::string& url, std::shared_ptr<const TileImage> image);
    void store(const std::string& url, const std::string& png, double maxAge);
    void finish(const std::string& url, std::shared_ptr<const TileImage> image, const std::string& png,
                double maxAge);
    void scanDisk();
    void trimDisk();

    std::filesystem::path folder_;
    Limits limits_;
    std::function<double()> clock_;
    std::unordered_map<std::string, Entry> memory_;
    std::list<std::string> lru_;  // most recent first
    std::size_t memoryBytes_ = 0;
    std::uintmax_t diskBytes_ = 0;
    bool scanned_ = false;
    std::unordered_map<std::string, std::vector<Waiter>> loading_;
    Stats stats_;
    std::shared_ptr<Alive> alive_ = std::make_shared<Alive>();
};

// The `max-age` of a Cache-Control value, when it has one.
std::optional<double> maxAgeOf(const std::string& cacheControl);
// An address fit for a log line: scheme, host and path, without the query.
std::string redactedAddress(const std::string& url);

}  // namespace platform::map
