#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::system {

// What a new version brings, shown once per version in a sheet.
struct WhatsNew {
    struct Version {
        int major = 0, minor = 0, patch = 0;
        // "1.7.5" -> 1, 7, 5; missing parts are 0; junk gives 0.0.0.
        static Version parse(const std::string& text);
        std::string text() const;  // "1.7.5"
        friend bool operator==(const Version&, const Version&) = default;
    };
    struct Feature {
        std::string symbolName;  // a system symbol, drawn as a template image
        std::uint32_t tint = 0;  // 24-bit RGB of the symbol
        std::string title;
        std::string subtitle;
        friend bool operator==(const Feature&, const Feature&) = default;
    };
    struct PrimaryAction {
        std::string title;
        std::uint32_t background = 0;
        std::uint32_t foreground = 0xFFFFFF;
        friend bool operator==(const PrimaryAction&, const PrimaryAction&) = default;
    };

    Version version;
    std::string title;
    std::vector<Feature> features;
    PrimaryAction primaryAction;
    friend bool operator==(const WhatsNew&, const WhatsNew&) = default;
};

// Remembers which versions have been presented, in the standard user
// defaults under "WhatsNewKit.presentedVersions" (a list of version texts).
class WhatsNewVersionStore {
  public:
    bool hasPresented(const WhatsNew::Version& version) const;
    void markPresented(const WhatsNew::Version& version);
    std::vector<std::string> presentedVersions() const;
};

// Decides whether the sheet shows: the entry of the current version (matched
// on major.minor.patch), when that version has not been presented yet.
class WhatsNewPresenter {
  public:
    using ContentProvider = std::function<std::vector<WhatsNew>()>;

    WhatsNewPresenter(WhatsNew::Version currentVersion, ContentProvider provider)
        : current_(currentVersion), provider_(std::move(provider)) {}

    std::optional<WhatsNew> contentToPresent() const;
    // The sheet was shown (or dismissed): never again for this version.
    void markPresented(const WhatsNew& content);

  private:
    WhatsNew::Version current_;
    ContentProvider provider_;
    WhatsNewVersionStore store_;
};

}  // namespace platform::system
