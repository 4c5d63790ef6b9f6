#include "IncludeRules.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool within(const std::string& path, const std::string& folder) {
    return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                              path[folder.size()] == '/');
}

// The name in a line `#include "name"`, or empty for any other line.
std::string quotedInclude(const std::string& line) {
    std::string rest = trim(line);
    if (!rest.starts_with("#")) return "";
    rest = trim(rest.substr(1));
    if (!rest.starts_with("include")) return "";
    rest = trim(rest.substr(7));
    if (!rest.starts_with("\"")) return "";
    const auto end = rest.find('"', 1);
    return end == std::string::npos ? "" : rest.substr(1, end - 1);
}

}  // namespace

std::optional<IncludeRules> IncludeRules::parse(const std::string& text, std::string& error) {
    IncludeRules rules;
    std::istringstream lines(text);
    std::string raw;
    int number = 0, layer = 0;
    while (std::getline(lines, raw)) {
        ++number;
        std::string line = trim(raw.substr(0, raw.find('#')));
        if (line.empty()) continue;
        if (line.starts_with("generated ")) {
            std::istringstream words(line.substr(10));
            std::string header, folder, rest;
            if (!(words >> header >> folder) || (words >> rest) || header.find('/') != std::string::npos) {
                error = "line " + std::to_string(number) + ": not a generated header and its folder: " + raw;
                return std::nullopt;
            }
            rules.generated_.emplace_back(header, folder);
            continue;
        }
        Entry entry;
        const auto colon = line.find(':');
        if (colon != std::string::npos) {
            entry.folder = trim(line.substr(0, colon));
            entry.closed = true;
            std::istringstream uses(line.substr(colon + 1));
            for (std::string use; uses >> use;) entry.uses.push_back(use);
        } else {
            entry.folder = line;
            entry.layer = ++layer;
        }
        if (entry.folder.empty() || entry.folder.find(' ') != std::string::npos) {
            error = "line " + std::to_string(number) + ": not a folder: " + raw;
            return std::nullopt;
        }
        if (rules.entry(entry.folder)) {
            error = "line " + std::to_string(number) + ": " + entry.folder + " is listed twice";
            return std::nullopt;
        }
        rules.entries_.push_back(std::move(entry));
    }
    return rules;
}

const IncludeRules::Entry* IncludeRules::entry(const std::string& folder) const {
    for (const auto& e : entries_)
        if (e.folder == folder) return &e;
    return nullptr;
}

std::string IncludeRules::generatedFolder(const std::string& header) const {
    for (const auto& [name, folder] : generated_)
        if (name == header) return folder;
    return "";
}

std::string IncludeRules::folderOf(const std::string& path) const {
    std::string best;
    for (const auto& e : entries_)
        if (within(path, e.folder) && e.folder.size() > best.size()) best = e.folder;
    return best;
}

bool IncludeRules::allows(const std::string& from, const std::string& to) const {
    if (from == to) return true;
    const Entry* source = entry(from);
    const Entry* target = entry(to);
    if (!source || !target) return false;
    if (source->closed)
        return std::any_of(source->uses.begin(), source->uses.end(),
                           [&](const std::string& use) { return within(to, use); });
    return !target->closed && target->layer < source->layer;
}

std::vector<IncludeViolation> checkIncludes(const std::filesystem::path& root, const IncludeRules& rules) {
    namespace fs = std::filesystem;
    std::vector<IncludeViolation> violations;
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory()) {
            const std::string rel = fs::relative(it->path(), root).generic_string();
            if (name.starts_with(".") || name.starts_with("build") || rel == "tests" || rel == "bench" ||
                rel == "out" || rel == "resources")
                it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (ext == ".h" || ext == ".cpp" || ext == ".c") files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());

    for (const auto& file : files) {
        const std::string rel = fs::relative(file, root).generic_string();
        const std::string from = rules.folderOf(rel);
        std::ifstream in(file);
        std::string text;
        int number = 0;
        while (std::getline(in, text)) {
            ++number;
            const std::string included = quotedInclude(text);
            if (included.empty()) continue;
            std::string to;
            if (included.find('/') == std::string::npos) {
                // A neighbour in the same folder, or a header the build generates.
                if (fs::exists(file.parent_path() / included)) continue;
                to = rules.generatedFolder(included);
                if (to.empty()) {
                    violations.push_back(
                        {rel, number, included,
                         "no file " + included + " beside it, and no generated header of that name"});
                    continue;
                }
            } else {
                to = rules.folderOf(included);
            }
            if (from.empty()) {
                violations.push_back(
                    {rel, number, included, "the folder of " + rel + " is not in the rules"});
                break;
            }
            if (to.empty()) {
                violations.push_back(
                    {rel, number, included, "the folder of " + included + " is not in the rules"});
                continue;
            }
            if (!rules.allows(from, to)) violations.push_back({rel, number, included, from + " -> " + to});
        }
    }
    return violations;
}
