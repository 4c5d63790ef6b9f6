#include "platform/map/TileCache.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/core/MainQueue.h"
#include "platform/core/Paths.h"
#include "platform/net/URLSession.h"

namespace platform::map {

namespace fs = std::filesystem;

TileImage::TileImage(cairo_surface_t* surface) : surface_(surface) {}
TileImage::~TileImage() {
    cairo_surface_destroy(surface_);
}
int TileImage::width() const {
    return cairo_image_surface_get_width(surface_);
}
int TileImage::height() const {
    return cairo_image_surface_get_height(surface_);
}
std::size_t TileImage::bytes() const {
    return std::size_t(cairo_image_surface_get_stride(surface_)) * std::size_t(height()) + sizeof(TileImage);
}

namespace {

struct PngReader {
    const std::string& data;
    std::size_t at = 0;
};

cairo_status_t readPng(void* closure, unsigned char* out, unsigned int length) {
    auto* reader = static_cast<PngReader*>(closure);
    if (reader->at + length > reader->data.size()) return CAIRO_STATUS_READ_ERROR;
    std::copy_n(reader->data.data() + reader->at, length, out);
    reader->at += length;
    return CAIRO_STATUS_SUCCESS;
}

double systemNow() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool writeFileAtomically(const fs::path& path, const std::string& data) {
    const fs::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(data.data(), std::streamsize(data.size()));
        if (!out.flush()) return false;
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    if (ec) fs::remove(temporary, ec);
    return !ec;
}

}  // namespace

std::shared_ptr<const TileImage> TileImage::decodePNG(const std::string& data) {
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    if (data.size() < 8 || data.compare(0, 8, kSignature, 8) != 0) return nullptr;
    PngReader reader{data};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readPng, &reader);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // Drawing wants premultiplied ARGB; cairo gives that (or RGB24) already.
    return std::make_shared<TileImage>(surface);
}

std::optional<double> maxAgeOf(const std::string& cacheControl) {
    const std::string key = "max-age=";
    auto at = cacheControl.find(key);
    if (at == std::string::npos) return std::nullopt;
    try {
        std::size_t used = 0;
        double value = std::stod(cacheControl.substr(at + key.size()), &used);
        if (used == 0 || value < 0) return std::nullopt;
        return value;
    } catch (...) {
        return std::nullopt;
    }
}

std::string redactedAddress(const std::string& url) {
    auto query = url.find('?');
    return query == std::string::npos ? url : url.substr(0, query) + "?…";
}

TileCache& TileCache::shared() {
    static TileCache* cache = new TileCache(core::Paths::home() / "Caches" / "tiles", Limits{});
    return *cache;
}

TileCache::TileCache(fs::path folder, Limits limits)
    : folder_(std::move(folder)), limits_(limits), clock_(systemNow) {}

TileCache::~TileCache() = default;

fs::path TileCache::fileFor(const std::string& url) const {
    // FNV-1a of the whole address: the file name says nothing of its query.
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : url) hash = (hash ^ c) * 1099511628211ull;
    char name[32];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
    return folder_ / name;
}

void TileCache::remember(const std::string& url, std::shared_ptr<const TileImage> image) {
    if (auto found = memory_.find(url); found != memory_.end()) {
        memoryBytes_ -= found->second.image->bytes();
        lru_.erase(found->second.lru);
        memory_.erase(found);
    }
    memoryBytes_ += image->bytes();
    lru_.push_front(url);
    memory_[url] = {std::move(image), lru_.begin()};
    while (memoryBytes_ > limits_.memoryBytes && lru_.size() > 1) {
        auto last = memory_.find(lru_.back());
        memoryBytes_ -= last->second.image->bytes();
        memory_.erase(last);
        lru_.pop_back();
    }
}

std::shared_ptr<const TileImage> TileCache::inMemory(const std::string& url) {
    auto found = memory_.find(url);
    if (found == memory_.end()) return nullptr;
    lru_.splice(lru_.begin(), lru_, found->second.lru);
    return found->second.image;
}

std::shared_ptr<const TileImage> TileCache::cached(const std::string& url) {
    if (auto image = inMemory(url)) {
        ++stats_.memoryHits;
        return image;
    }
    const fs::path file = fileFor(url);
    std::error_code ec;
    if (!fs::exists(file.string() + ".png", ec)) return nullptr;
    double expires = 0;
    {
        std::ifstream meta(file.string() + ".expires");
        if (!(meta >> expires)) return nullptr;
    }
    if (expires <= clock_()) return nullptr;
    auto image = TileImage::decodePNG(readFile(file.string() + ".png"));
    if (!image) return nullptr;
    ++stats_.diskHits;
    remember(url, image);
    return image;
}

bool TileCache::isLoading(const std::string& url) const {
    return loading_.count(url) != 0;
}

void TileCache::fetch(const std::string& url, std::weak_ptr<const void> owner, Completion done) {
    auto& waiters = loading_[url];
    waiters.push_back({std::move(owner), std::move(done)});
    if (waiters.size() > 1) return;
    auto parsed = net::URL::parse(url);
    if (!parsed) {
        core::mainAsync([alive = std::weak_ptr<Alive>(alive_), this, url] {
            if (alive.lock()) finish(url, nullptr, {}, 0);
        });
        return;
    }
    ++stats_.networkLoads;
    const double defaultMaxAge = limits_.defaultMaxAge;
    net::URLSession::shared()
        .dataTask(*parsed,
                  [alive = std::weak_ptr<Alive>(alive_), this, url, defaultMaxAge](
                      std::optional<std::string> data, std::optional<net::HTTPURLResponse> response,
                      std::optional<net::URLError>) {
                      // The delivery thread decodes; the main queue keeps and shows.
                      std::shared_ptr<const TileImage> image;
                      double maxAge = defaultMaxAge;
                      if (data && response && response->statusCode == 200) {
                          image = TileImage::decodePNG(*data);
                          if (auto control = response->value("Cache-Control"))
                              if (auto age = maxAgeOf(*control)) maxAge = *age;
                      }
                      std::string png = image ? std::move(*data) : std::string();
                      core::mainAsync([alive, this, url, image, png = std::move(png), maxAge] {
                          if (alive.lock()) finish(url, image, png, maxAge);
                      });
                  })
        ->resume();
}

void TileCache::finish(const std::string& url, std::shared_ptr<const TileImage> image, const std::string& png,
                       double maxAge) {
    auto node = loading_.extract(url);
    if (image) {
        remember(url, image);
        if (maxAge > 0) store(url, png, maxAge);
    } else {
        ++stats_.failures;
    }
    if (node.empty()) return;
    for (auto& waiter : node.mapped())
        if (waiter.owner.lock()) waiter.done(image);
}

void TileCache::scanDisk() {
    if (scanned_) return;
    scanned_ = true;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    for (const auto& entry : fs::directory_iterator(folder_, ec))
        if (entry.path().extension() == ".png") diskBytes_ += entry.file_size(ec);
}

void TileCache::store(const std::string& url, const std::string& png, double maxAge) {
    scanDisk();
    const fs::path file = fileFor(url);
    std::error_code ec;
    const auto previous = fs::file_size(file.string() + ".png", ec);
    if (!ec) diskBytes_ -= previous;
    if (!writeFileAtomically(file.string() + ".png", png)) return;
    std::ostringstream expires;
    expires.precision(17);
    expires << clock_() + maxAge;
    writeFileAtomically(file.string() + ".expires", expires.str());
    diskBytes_ += png.size();
    if (diskBytes_ > limits_.diskBytes) trimDisk();
}

void TileCache::trimDisk() {
    // The oldest files go first, down to three quarters of the limit.
    std::vector<std::pair<fs::file_time_type, fs::path>> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder_, ec))
        if (entry.path().extension() == ".png") files.emplace_back(entry.last_write_time(ec), entry.path());
    std::sort(files.begin(), files.end());
    const std::uintmax_t target = limits_.diskBytes / 4 * 3;
    for (const auto& [time, path] : files) {
        if (diskBytes_ <= target) break;
        const auto size = fs::file_size(path, ec);
        if (ec) continue;
        fs::remove(path, ec);
        fs::path meta = path;
        meta.replace_extension(".expires");
        fs::remove(meta, ec);
        diskBytes_ -= size;
    }
}

void TileCache::clearMemory() {
    memory_.clear();
    lru_.clear();
    memoryBytes_ = 0;
}

}  // namespace platform::map
