#include "platform/system/WhatsNew.h"

#include <algorithm>
#include <charconv>

#include "platform/core/UserDefaults.h"

namespace platform::system {

namespace {
constexpr const char* kPresentedKey = "WhatsNewKit.presentedVersions";
}

WhatsNew::Version WhatsNew::Version::parse(const std::string& text) {
    Version version;
    int* parts[] = {&version.major, &version.minor, &version.patch};
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 3 && p < end; ++i) {
        int value = 0;
        auto [next, ec] = std::from_chars(p, end, value);
        if (ec != std::errc() || value < 0) return Version{};
        *parts[i] = value;
        p = next;
        if (p < end) {
            if (*p != '.') return Version{};
            ++p;
        }
    }
    return version;
}

std::string WhatsNew::Version::text() const {
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

std::vector<std::string> WhatsNewVersionStore::presentedVersions() const {
    return core::UserDefaults::standard().stringArray(kPresentedKey).value_or(std::vector<std::string>{});
}

bool WhatsNewVersionStore::hasPresented(const WhatsNew::Version& version) const {
    auto list = presentedVersions();
    return std::find(list.begin(), list.end(), version.text()) != list.end();
}

void WhatsNewVersionStore::markPresented(const WhatsNew::Version& version) {
    auto list = presentedVersions();
    if (std::find(list.begin(), list.end(), version.text()) != list.end()) return;
    list.push_back(version.text());
    core::UserDefaults::standard().set(kPresentedKey, list);
}

std::optional<WhatsNew> WhatsNewPresenter::contentToPresent() const {
    if (store_.hasPresented(current_) || !provider_) return std::nullopt;
    for (auto& entry : provider_())
        if (entry.version == current_) return entry;
    return std::nullopt;
}

void WhatsNewPresenter::markPresented(const WhatsNew& content) {
    store_.markPresented(content.version);
}

}  // namespace platform::system
