#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/widgetkit/IntentObject.h"

namespace platform::json {
class Object;
class Value;
}  // namespace platform::json

// The archived form of intents, responses and their objects: a JSON object
// with the archive's version, the class tag of what it holds, and string
// fields. Archives travel between processes and are kept with a widget's
// configuration, so they are outside input: a decoder takes only the form
// written here (this version, the expected tags, strings within their caps,
// valid UTF-8) and gives no object for anything else.
namespace platform::widgetkit::archive {

inline constexpr std::int64_t version = 1;
inline constexpr std::size_t maxArchiveBytes = 64 * 1024;
inline constexpr std::size_t maxIdentifierBytes = 256;
inline constexpr std::size_t maxTextBytes = 1024;  // display strings, hints, activity types

// Valid UTF-8 without NUL bytes.
bool isValidText(std::string_view text);
bool fits(std::string_view text, std::size_t maxBytes);
bool fits(const IntentObject& object);

// An object under its class tag; none when one of its texts does not fit.
std::optional<json::Value> objectValue(const IntentObject& object, std::string_view objectClass);

// The archived object inside a record being decoded: its tag must be
// `objectClass` and its texts must fit.
struct ObjectRecord {
    std::string objectClass;
    std::optional<std::string> identifier;
    std::string displayString;
    std::optional<std::string> pronunciationHint;
    static bool decode(json::Object& o, ObjectRecord& out);
};

// An archived intent read without its type: its class tag and each parameter's object by the
// parameter's name. Whoever knows the type checks the names and the objects' tags.
struct IntentRecord {
    std::string intentClass;
    std::map<std::string, ObjectRecord> parameters;
};

// The intent archived in `text`; none for anything but an intent archive of this version
// within its caps.
std::optional<IntentRecord> readIntent(std::string_view text);

}  // namespace platform::widgetkit::archive
