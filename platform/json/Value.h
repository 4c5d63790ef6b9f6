#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace platform::json {

// A JSON value built in code and written as text, e.g. a request body:
//
//   platform::json::Value place = platform::json::Value::object();
//   place.set("q", "45.46,9.19").set("custom_id", "1");
//   platform::json::Value body = platform::json::Value::object();
//   body.set("locations", platform::json::Value::array().push(std::move(place)));
//   body.compact();   // {"locations":[{"q":"45.46,9.19","custom_id":"1"}]}
//
// Objects keep their members in insertion order. This type only writes; to
// read JSON, decode it into records (Decoder.h).
class Value {
  public:
    enum class Kind { null, boolean, integer, number, string, array, object };

    Value() noexcept = default;  // null
    Value(std::nullptr_t) noexcept {}
    Value(bool value) : data_(value) {}
    // Any integer type (not char, which is text, nor bool).
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
             !std::same_as<T, char16_t> && !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>)
        Value(T value) {
        if constexpr (std::is_signed_v<T> || sizeof(T) < sizeof(std::int64_t)) {
            data_ = static_cast<std::int64_t>(value);
        } else {
            data_ = static_cast<std::uint64_t>(value);
        }
    }
    Value(double value) : data_(value) {}
    Value(float value) : data_(static_cast<double>(value)) {}
    Value(char character) : data_(std::string(1, character)) {}
    Value(const char* text) : data_(std::string(text)) {}
    Value(std::string text) : data_(std::move(text)) {}
    Value(std::string_view text) : data_(std::string(text)) {}
    // An empty optional is null.
    template <class T>
    Value(const std::optional<T>& value) {
        if (value) *this = Value(*value);
    }

    static Value array();
    static Value object();
    // An array of the given values, each converted as by the constructors.
    template <class T>
    static Value array(const std::vector<T>& values) {
        Value result = array();
        for (const T& value : values) result.push(Value(value));
        return result;
    }

    Kind kind() const;

    // Adds a member at the end, or replaces the value of an existing member
    // in its place. A value that is not an object becomes an empty object
    // first.
    Value& set(std::string key, Value value);
    // Appends an element. A value that is not an array becomes an empty
    // array first.
    Value& push(Value value);

    // The whole value on one line, with no spaces: {"a":[1,2],"b":null}.
    std::string compact() const;
    // Indented by two spaces per level, one member or element per line,
    // "key": value with one space after the colon, empty objects and arrays
    // as {} and [], no newline at the end:
    //   {
    //     "a": [
    //       1,
    //       2
    //     ],
    //     "b": {}
    //   }
    std::string pretty() const;

    bool operator==(const Value&) const = default;

  private:
    using Elements = std::vector<Value>;
    using Members = std::vector<std::pair<std::string, Value>>;

    void write(std::string& out, int indent, int depth) const;

    std::variant<std::nullptr_t, bool, std::int64_t, std::uint64_t, double, std::string, Elements, Members>
        data_{nullptr};
};

// How strings and numbers are written, for callers that write JSON text by
// hand. Strings: quotes and backslash escaped, \b \f \n \r \t, other control
// characters as \u00XX; everything else (non-ASCII UTF-8 included) as is.
// Doubles: the shortest text that reads back as the same double, never with
// a decimal comma whatever the locale (0.1 -> 0.1, 100.0 -> 100,
// 1e21 -> 1e+21); NaN and infinities, which JSON cannot hold, as null.
void writeString(std::string& out, std::string_view text);
void writeDouble(std::string& out, double value);

}  // namespace platform::json
