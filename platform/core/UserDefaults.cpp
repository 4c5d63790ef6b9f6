#include "platform/core/UserDefaults.h"

#include <dirent.h>
#include <fcntl.h>
#include <glib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <mutex>

#include "platform/core/Console.h"
#include "platform/core/Paths.h"

namespace platform::core {

namespace {

constexpr std::string_view kStandardSuite = "standard";

bool isValidSuiteName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_')) return false;
    return true;
}

// Parses a decimal number at the start of `text` in the C locale.
double leadingDouble(const std::string& text) {
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    const char* begin = text.c_str();
    char* end = nullptr;
    double value = strtod_l(begin, &end, cLocale);
    return end == begin ? 0.0 : value;
}

std::int64_t leadingInteger(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    long long value = std::strtoll(begin, &end, 10);
    if (end == begin) return 0;
    return static_cast<std::int64_t>(value);
}

bool textBoolean(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    while (i < text.size() && text[i] == '0') ++i;
    if (i >= text.size()) return false;
    char c = text[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

std::int64_t truncateToInt64(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
    if (value <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

std::string numberText(double value) {
    // Shortest text that reads back as the same double, in the C locale.
    char buffer[64];
    for (int precision = 1; precision <= 17; ++precision) {
        g_ascii_formatd(buffer, sizeof buffer, ("%." + std::to_string(precision) + "g").c_str(), value);
        if (g_ascii_strtod(buffer, nullptr) == value) break;
    }
    return buffer;
}

GVariant* toVariant(const DefaultsValue& value) {
    return std::visit(
        [](const auto& v) -> GVariant* {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) return g_variant_new_boolean(v);
            if constexpr (std::is_same_v<T, std::int64_t>) return g_variant_new_int64(v);
            if constexpr (std::is_same_v<T, double>) return g_variant_new_double(v);
            if constexpr (std::is_same_v<T, std::string>) return g_variant_new_string(v.c_str());
            if constexpr (std::is_same_v<T, std::vector<std::string>>) {
                GVariantBuilder builder;
                g_variant_builder_init(&builder, G_VARIANT_TYPE("as"));
                for (const auto& s : v) g_variant_builder_add(&builder, "s", s.c_str());
                return g_variant_builder_end(&builder);
            }
        },
        value);
}

std::optional<DefaultsValue> fromVariant(GVariant* variant) {
    if (g_variant_is_of_type(variant, G_VARIANT_TYPE_BOOLEAN))
        return DefaultsValue(bool(g_variant_get_boolean(variant)));
    if (g_variant_is_of_type(variant, G_VARIANT_TYPE_INT64))
        return DefaultsValue(static_cast<std::int64_t>(g_variant_get_int64(variant)));
    if (g_variant_is_of_type(variant, G_VARIANT_TYPE_DOUBLE))
        return DefaultsValue(g_variant_get_double(variant));
    if (g_variant_is_of_type(variant, G_VARIANT_TYPE_STRING))
        return DefaultsValue(std::string(g_variant_get_string(variant, nullptr)));
    if (g_variant_is_of_type(variant, G_VARIANT_TYPE_STRING_ARRAY)) {
        std::vector<std::string> list;
        gsize n = 0;
        const gchar** items = g_variant_get_strv(variant, &n);
        for (gsize i = 0; i < n; ++i) list.emplace_back(items[i]);
        g_free(items);
        return DefaultsValue(std::move(list));
    }
    return std::nullopt;
}

// An advisory lock on the preferences folder. Every write of a suite holds it shared while its
// temporary file exists; the sweep of leftover temporary files holds it exclusively, so it never
// takes the file of a write in progress, in this process or another. A process that dies
// mid-write lets go of it with its descriptors.
class FolderLock {
  public:
    FolderLock(const std::string& folder, int operation) {
        fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ >= 0 && ::flock(fd_, operation) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

// Whether `entry` is a temporary file of the atomic writer for the file named `fileName`: GLib
// writes "<file>.XXXXXX", six letters or digits, and renames it over the file when complete.
bool isWriterTemporary(std::string_view entry, std::string_view fileName) {
    constexpr std::size_t kRandomPart = 6;
    if (entry.size() != fileName.size() + 1 + kRandomPart) return false;
    if (entry.substr(0, fileName.size()) != fileName || entry[fileName.size()] != '.') return false;
    for (char c : entry.substr(fileName.size() + 1))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

// One suite's values and file. Reads re-check the file's change time and size,
// so a value another process wrote is seen.
struct UserDefaults::Storage {
    std::string name;
    std::string folder;
    std::string fileName;  // "<name>.defaults"
    std::string file;      // folder/fileName
    mutable std::mutex mutex;
    mutable bool leftoversSwept = false;
    mutable std::map<std::string, DefaultsValue, std::less<>> values;
    mutable bool loaded = false;
    mutable struct timespec stamp {};
    mutable off_t size = -1;
    mutable ino_t inode = 0;  // every write renames a new file over the suite's

    bool fileChangedLocked() const {
        struct stat info {};
        if (stat(file.c_str(), &info) != 0) return size != -1;
        return info.st_ino != inode || info.st_mtim.tv_sec != stamp.tv_sec ||
               info.st_mtim.tv_nsec != stamp.tv_nsec || info.st_size != size;
    }

    void rememberStampLocked(const struct stat* info) const {
        if (info) {
            stamp = info->st_mtim;
            size = info->st_size;
            inode = info->st_ino;
        } else {
            stamp = {};
            size = -1;
            inode = 0;
        }
    }

    void rememberStampLocked() const {
        struct stat info {};
        rememberStampLocked(stat(file.c_str(), &info) == 0 ? &info : nullptr);
    }

    // The whole content of the suite's file and the stamp of that same file, so that a write
    // another process makes while it is read is noticed at the next read.
    bool readFileLocked(std::string& contents, struct stat& info) const {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        bool ok = ::fstat(fd, &info) == 0;
        char buffer[8192];
        while (ok) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got == 0) break;
            if (got < 0) {
                if (errno == EINTR) continue;
                ok = false;
                break;
            }
            contents.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(fd);
        return ok;
    }

    // Removes complete or partial copies of this suite that a writer killed mid-write left beside
    // it; the suite's own file always holds the last complete write. Other suites' files and
    // anything else in the folder stay. When a write is in progress the sweep waits for a later load.
    void sweepLeftoversLocked() const {
        if (leftoversSwept) return;
        FolderLock lock(folder, LOCK_EX | LOCK_NB);
        if (!lock.held()) return;
        leftoversSwept = true;
        DIR* dir = ::opendir(folder.c_str());
        if (!dir) return;
        while (const dirent* entry = ::readdir(dir)) {
            if (!isWriterTemporary(entry->d_name, fileName)) continue;
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
        }
        ::closedir(dir);
    }

    void loadLocked() const {
        sweepLeftoversLocked();
        if (loaded && !fileChangedLocked()) return;
        loaded = true;
        values.clear();
        std::string contents;
        struct stat info {};
        if (!readFileLocked(contents, info)) {
            rememberStampLocked(nullptr);
            return;
        }
        GError* error = nullptr;
        GVariant* root = contents.empty()
                             ? nullptr
                             : g_variant_parse(G_VARIANT_TYPE("a{sv}"), contents.data(),
                                               contents.data() + contents.size(), nullptr, &error);
        if (!root) {
            Console::print("user defaults: the file of suite " + name + " is damaged (" +
                           (error ? error->message : "empty") + "); kept as " + file +
                           ".damaged and read as empty");
            if (error) g_error_free(error);
            std::rename(file.c_str(), (file + ".damaged").c_str());
            rememberStampLocked();
            return;
        }
        GVariantIter iter;
        g_variant_iter_init(&iter, root);
        gchar* key = nullptr;
        GVariant* value = nullptr;
        while (g_variant_iter_next(&iter, "{sv}", &key, &value)) {
            if (auto decoded = fromVariant(value)) values[key] = std::move(*decoded);
            g_variant_unref(value);
            g_free(key);
        }
        g_variant_unref(root);
        rememberStampLocked(&info);
    }

    void saveLocked() const {
        GVariantBuilder builder;
        g_variant_builder_init(&builder, G_VARIANT_TYPE("a{sv}"));
        for (const auto& [key, value] : values)
            g_variant_builder_add(&builder, "{sv}", key.c_str(), toVariant(value));
        GVariant* root = g_variant_ref_sink(g_variant_builder_end(&builder));
        gchar* text = g_variant_print(root, TRUE);
        GError* error = nullptr;
        FolderLock writing(folder, LOCK_SH);
        if (!g_file_set_contents_full(file.c_str(), text, -1,
                                      static_cast<GFileSetContentsFlags>(G_FILE_SET_CONTENTS_CONSISTENT |
                                                                         G_FILE_SET_CONTENTS_ONLY_EXISTING),
                                      0600, &error)) {
            Console::print("user defaults: cannot write suite " + name + ": " + error->message);
            g_error_free(error);
        }
        g_free(text);
        g_variant_unref(root);
        rememberStampLocked();
    }
};

namespace {
std::mutex gSuitesMutex;
std::map<std::string, std::unique_ptr<UserDefaults>, std::less<>> gSuites;
}  // namespace

UserDefaults::UserDefaults(std::shared_ptr<Storage> storage) : storage_(std::move(storage)) {}

UserDefaults& UserDefaults::standard() {
    return suite(kStandardSuite);
}

UserDefaults& UserDefaults::suite(std::string_view name) {
    std::lock_guard lock(gSuitesMutex);
    std::string key = isValidSuiteName(name) ? std::string(name) : std::string(kStandardSuite);
    if (!isValidSuiteName(name))
        Console::print("user defaults: invalid suite name; using the standard suite");
    auto it = gSuites.find(key);
    if (it != gSuites.end()) return *it->second;
    auto storage = std::make_shared<Storage>();
    storage->name = key;
    storage->folder = Paths::preferences().string();
    storage->fileName = key + ".defaults";
    storage->file = (std::filesystem::path(storage->folder) / storage->fileName).string();
    auto& slot = gSuites[key];
    slot = std::make_unique<UserDefaults>(storage);
    return *slot;
}

void UserDefaults::resetAllForTesting() {
    std::lock_guard lock(gSuitesMutex);
    gSuites.clear();
}

std::string UserDefaults::name() const {
    return storage_->name;
}

std::optional<DefaultsValue> UserDefaults::object(std::string_view key) const {
    std::lock_guard lock(storage_->mutex);
    storage_->loadLocked();
    auto it = storage_->values.find(key);
    if (it == storage_->values.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> UserDefaults::string(std::string_view key) const {
    auto value = object(key);
    if (!value) return std::nullopt;
    return stringValue(*value);
}

std::optional<std::string> UserDefaults::stringValue(const DefaultsValue& value) {
    return std::visit(
        [](const auto& v) -> std::optional<std::string> {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) return v;
            if constexpr (std::is_same_v<T, bool>) return std::string(v ? "1" : "0");
            if constexpr (std::is_same_v<T, std::int64_t>) return std::to_string(v);
            if constexpr (std::is_same_v<T, double>) return numberText(v);
            return std::nullopt;
        },
        value);
}

bool UserDefaults::boolean(std::string_view key) const {
    auto value = object(key);
    if (!value) return false;
    return std::visit(
        [](const auto& v) -> bool {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) return v;
            if constexpr (std::is_same_v<T, std::int64_t>) return v != 0;
            if constexpr (std::is_same_v<T, double>) return v != 0.0;
            if constexpr (std::is_same_v<T, std::string>) return textBoolean(v);
            return false;
        },
        *value);
}

std::int64_t UserDefaults::integer(std::string_view key) const {
    auto value = object(key);
    if (!value) return 0;
    return std::visit(
        [](const auto& v) -> std::int64_t {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) return v ? 1 : 0;
            if constexpr (std::is_same_v<T, std::int64_t>) return v;
            if constexpr (std::is_same_v<T, double>) return truncateToInt64(v);
            if constexpr (std::is_same_v<T, std::string>) return leadingInteger(v);
            return 0;
        },
        *value);
}

double UserDefaults::doubleValue(std::string_view key) const {
    auto value = object(key);
    if (!value) return 0.0;
    return std::visit(
        [](const auto& v) -> double {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) return v ? 1.0 : 0.0;
            if constexpr (std::is_same_v<T, std::int64_t>) return static_cast<double>(v);
            if constexpr (std::is_same_v<T, double>) return v;
            if constexpr (std::is_same_v<T, std::string>) return leadingDouble(v);
            return 0.0;
        },
        *value);
}

std::optional<std::vector<std::string>> UserDefaults::stringArray(std::string_view key) const {
    auto value = object(key);
    if (!value) return std::nullopt;
    if (auto* list = std::get_if<std::vector<std::string>>(&*value)) return *list;
    return std::nullopt;
}

void UserDefaults::setValue(std::string_view key, DefaultsValue value) {
    std::lock_guard lock(storage_->mutex);
    storage_->loadLocked();
    storage_->values[std::string(key)] = std::move(value);
    storage_->saveLocked();
}

void UserDefaults::setValues(std::vector<Change> changes) {
    std::lock_guard lock(storage_->mutex);
    storage_->loadLocked();
    for (auto& [key, value] : changes) {
        if (value)
            storage_->values[key] = std::move(*value);
        else
            storage_->values.erase(key);
    }
    storage_->saveLocked();
}

std::map<std::string, DefaultsValue, std::less<>> UserDefaults::dictionaryRepresentation() const {
    std::lock_guard lock(storage_->mutex);
    storage_->loadLocked();
    return storage_->values;
}

void UserDefaults::removeObject(std::string_view key) {
    std::lock_guard lock(storage_->mutex);
    storage_->loadLocked();
    auto it = storage_->values.find(key);
    if (it == storage_->values.end()) return;
    storage_->values.erase(it);
    storage_->saveLocked();
}

std::vector<std::string> UserDefaults::keys() const {
    std::lock_guard lock(storage_->mutex);
    storage_->loadLocked();
    std::vector<std::string> list;
    for (const auto& [key, value] : storage_->values) list.push_back(key);
    return list;
}

}  // namespace platform::core
