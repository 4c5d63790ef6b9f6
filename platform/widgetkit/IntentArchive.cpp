#include "platform/widgetkit/IntentArchive.h"

#include <glib.h>

#include <utility>

#include "platform/json/Decoder.h"
#include "platform/json/Object.h"
#include "platform/json/Value.h"

namespace platform::widgetkit::archive {

bool isValidText(std::string_view text) {
    // With an explicit length GLib also refuses NUL bytes.
    return text.empty() || g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr);
}

bool fits(std::string_view text, std::size_t maxBytes) {
    return text.size() <= maxBytes && isValidText(text);
}

bool fits(const IntentObject& object) {
    return (!object.identifier() || fits(*object.identifier(), maxIdentifierBytes)) &&
           fits(object.displayString(), maxTextBytes) &&
           (!object.pronunciationHint() || fits(*object.pronunciationHint(), maxTextBytes));
}

std::optional<json::Value> objectValue(const IntentObject& object, std::string_view objectClass) {
    if (!fits(object)) return std::nullopt;
    json::Value value = json::Value::object();
    value.set("class", objectClass);
    if (object.identifier()) value.set("identifier", *object.identifier());
    value.set("displayString", object.displayString());
    if (object.pronunciationHint()) value.set("pronunciationHint", *object.pronunciationHint());
    return value;
}

bool ObjectRecord::decode(json::Object& o, ObjectRecord& out) {
    if (!(o.required("class", out.objectClass) && o.optional("identifier", out.identifier) &&
          o.required("displayString", out.displayString) &&
          o.optional("pronunciationHint", out.pronunciationHint)))
        return false;
    if (!fits(IntentObject(out.identifier, out.displayString, out.pronunciationHint)))
        return o.fail("text too long or not UTF-8");
    return true;
}

namespace {

struct ArchivedIntent {
    std::int64_t version = 0;
    IntentRecord record;
    static bool decode(json::Object& o, ArchivedIntent& out) {
        return o.required("version", out.version) && o.required("class", out.record.intentClass) &&
               o.required("parameters", out.record.parameters);
    }
};

}  // namespace

std::optional<IntentRecord> readIntent(std::string_view text) {
    if (text.size() > maxArchiveBytes) return std::nullopt;
    std::optional<ArchivedIntent> archived = json::decode<ArchivedIntent>(text);
    if (!archived || archived->version != version) return std::nullopt;
    return std::move(archived->record);
}

}  // namespace platform::widgetkit::archive
