#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The folder rules for `#include "…"` lines (include-rules.txt): layers in
// order, plus closed folders that may include only what they name.
class IncludeRules {
  public:
    // Reads the rules' text; a line it cannot read is reported in `error`.
    static std::optional<IncludeRules> parse(const std::string& text, std::string& error);

    // The folder entry that governs a path (longest matching entry), or empty.
    std::string folderOf(const std::string& path) const;
    // Whether a file in folder `from` may include a file in folder `to`.
    bool allows(const std::string& from, const std::string& to) const;
    // The folder a generated header (included without a folder) belongs to, or empty.
    std::string generatedFolder(const std::string& header) const;

  private:
    struct Entry {
        std::string folder;
        int layer = 0;        // position among the layers
        bool closed = false;  // a closed folder: only `uses`
        std::vector<std::string> uses;
    };
    const Entry* entry(const std::string& folder) const;
    std::vector<Entry> entries_;
    std::vector<std::pair<std::string, std::string>> generated_;  // header, folder
};

// One include that breaks the rules.
struct IncludeViolation {
    std::string file;  // relative to the tree's root
    int line = 0;
    std::string included;
    std::string edge;  // "from -> to", or the reason
};

// Reads every .h, .cpp and .c file under `root` (leaving out tests/, bench/,
// build folders and hidden folders) and returns the includes the rules forbid.
// An include without a folder is a file beside the includer, or a generated
// header the rules place in a folder ("generated BuildSettings.h platform/core");
// any other is reported.
std::vector<IncludeViolation> checkIncludes(const std::filesystem::path& root, const IncludeRules& rules);
