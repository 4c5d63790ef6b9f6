#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform::core {

// A value kept in user defaults.
using DefaultsValue = std::variant<bool, std::int64_t, double, std::string, std::vector<std::string>>;

// Persistent key-value settings, one file per suite under Paths::preferences().
// The standard suite holds the app's own settings; a named suite such as the
// app group "group.com.quillmoss.Stratovane" is shared with the extensions.
//
// Readers convert as the platform's typed readers do:
//   string(key):  a text as is, a number as its decimal text, a Boolean as
//                 "1"/"0"; absent (or an array) -> empty optional
//   boolean(key): a Boolean; a number != 0; a text starting (after spaces and
//                 a sign and zeros) with Y, y, T, t or 1-9; absent -> false
//   integer(key): a whole number; a double truncated; a Boolean 1/0; a text's
//                 leading integer ("12abc" -> 12); absent -> 0
//   doubleValue(key): likewise, in the C locale; absent -> 0.0
// Every set writes the suite's file at once, atomically (temporary file, then
// rename) and readable by the owner only. Loading a suite removes the
// temporary files of its own writes that a process killed mid-write left
// beside it (never one of a write still in progress). Reads notice a file
// another process rewrote. A damaged file is reported once on the console, kept beside the
// suite as "<file>.damaged", and read as empty: never a crash.
class UserDefaults {
  public:
    static UserDefaults& standard();
    // The suite with this name (letters, digits, ".", "-" and "_"); the same
    // object for the same name within a process.
    static UserDefaults& suite(std::string_view name);

    std::optional<DefaultsValue> object(std::string_view key) const;
    std::optional<std::string> string(std::string_view key) const;
    bool boolean(std::string_view key) const;
    std::int64_t integer(std::string_view key) const;
    double doubleValue(std::string_view key) const;
    std::optional<std::vector<std::string>> stringArray(std::string_view key) const;
    // Every key of the suite with its value, from one read of its file: keys that another
    // process wrote together (setValues) come from the same write.
    std::map<std::string, DefaultsValue, std::less<>> dictionaryRepresentation() const;
    // A value as string(key) reads it.
    static std::optional<std::string> stringValue(const DefaultsValue& value);

    void setValue(std::string_view key, DefaultsValue value);
    void set(std::string_view key, bool flag) { setValue(key, DefaultsValue(flag)); }
    void set(std::string_view key, int number) {
        setValue(key, DefaultsValue(static_cast<std::int64_t>(number)));
    }
    void set(std::string_view key, std::int64_t number) { setValue(key, DefaultsValue(number)); }
    void set(std::string_view key, double number) { setValue(key, DefaultsValue(number)); }
    void set(std::string_view key, std::string text) { setValue(key, DefaultsValue(std::move(text))); }
    void set(std::string_view key, const char* text) { setValue(key, DefaultsValue(std::string(text))); }
    void set(std::string_view key, std::vector<std::string> list) {
        setValue(key, DefaultsValue(std::move(list)));
    }
    void removeObject(std::string_view key);
    // Several keys changed as one unit: one write of the suite's file, so that another process
    // reads either all of the new values or none of them. A key given no value is removed.
    using Change = std::pair<std::string, std::optional<DefaultsValue>>;
    void setValues(std::vector<Change> changes);
    std::vector<std::string> keys() const;

    std::string name() const;

    // Forgets every suite object of this process, so the next access reads
    // the files again (tests that switch STRATOVANE_HOME).
    static void resetAllForTesting();

    struct Storage;
    explicit UserDefaults(std::shared_ptr<Storage> storage);

  private:
    std::shared_ptr<Storage> storage_;
};

}  // namespace platform::core
