#include "platform/core/UUID.h"

#include <pthread.h>
#include <sys/random.h>

#include <array>
#include <atomic>
#include <cctype>
#include <random>

namespace platform::core {

namespace {

// Forks of this process so far, as the child sees them: a child must not hand out the bytes its
// parent holds too.
std::atomic<unsigned> forks{0};
void countFork() {
    forks.fetch_add(1);
}

// Bytes from the kernel's random source, fetched a few hundred at a time: records made by the
// hundred (a layout read) then cost no system call each.
class RandomBytes {
  public:
    void take(std::uint8_t* out, std::size_t count) {
        static const int registered = pthread_atfork(nullptr, nullptr, &countFork);
        (void)registered;
        if (filledAt_ != forks.load()) next_ = buffer_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (next_ == buffer_.size()) refill();
            out[i] = buffer_[next_];
            buffer_[next_++] = 0;  // a byte handed out is not kept
        }
    }

  private:
    void refill() {
        next_ = 0;
        filledAt_ = forks.load();
        if (getrandom(buffer_.data(), buffer_.size(), 0) == static_cast<ssize_t>(buffer_.size())) return;
        std::random_device device;
        for (auto& b : buffer_) b = static_cast<std::uint8_t>(device());
    }

    std::array<std::uint8_t, 256> buffer_{};
    std::size_t next_ = buffer_.size();
    unsigned filledAt_ = 0;
};

}  // namespace

UUID::UUID() {
    // The device code is derived from this, so take the bytes from the kernel's random source;
    // then set the version (4) and variant (10xx) bits.
    thread_local RandomBytes random;
    random.take(bytes_.data(), bytes_.size());
    bytes_[6] = static_cast<std::uint8_t>((bytes_[6] & 0x0F) | 0x40);
    bytes_[8] = static_cast<std::uint8_t>((bytes_[8] & 0x3F) | 0x80);
}

std::string UUID::uuidString() const {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        text.push_back(kHex[bytes_[i] >> 4]);
        text.push_back(kHex[bytes_[i] & 0x0F]);
    }
    return text;
}

std::string UUID::lowercased() const {
    std::string text = uuidString();
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace platform::core
