#include "platform/widgetkit/Intent.h"

#include <utility>

#include "platform/json/Value.h"
#include "platform/widgetkit/IntentArchive.h"

namespace platform::widgetkit {

namespace {

const std::optional<IntentObject> noValue;

}  // namespace

Intent::Intent(std::string className, std::vector<ParameterDeclaration> declarations)
    : className_(std::move(className)),
      declarations_(std::move(declarations)),
      values_(declarations_.size()) {}

const std::optional<IntentObject>& Intent::parameterValue(std::string_view name) const {
    for (std::size_t i = 0; i < declarations_.size(); ++i)
        if (declarations_[i].name == name) return values_[i];
    return noValue;
}

void Intent::setParameterValue(std::string_view name, std::optional<IntentObject> value) {
    for (std::size_t i = 0; i < declarations_.size(); ++i)
        if (declarations_[i].name == name) values_[i] = std::move(value);
}

std::optional<std::string> Intent::archive() const {
    json::Value parameters = json::Value::object();
    for (std::size_t i = 0; i < declarations_.size(); ++i) {
        if (!values_[i]) continue;
        std::optional<json::Value> object = archive::objectValue(*values_[i], declarations_[i].objectClass);
        if (!object) return std::nullopt;
        parameters.set(declarations_[i].name, std::move(*object));
    }
    json::Value root = json::Value::object();
    root.set("version", archive::version).set("class", className_).set("parameters", std::move(parameters));
    std::string text = root.compact();
    if (text.size() > archive::maxArchiveBytes) return std::nullopt;
    return text;
}

bool Intent::restore(std::string_view text) {
    std::optional<archive::IntentRecord> record = archive::readIntent(text);
    if (!record || record->intentClass != className_) return false;
    std::vector<std::optional<IntentObject>> values(declarations_.size());
    for (auto& [name, object] : record->parameters) {
        std::size_t i = 0;
        while (i < declarations_.size() && declarations_[i].name != name) ++i;
        if (i == declarations_.size() || object.objectClass != declarations_[i].objectClass) return false;
        values[i] = IntentObject(std::move(object.identifier), std::move(object.displayString),
                                 std::move(object.pronunciationHint));
    }
    values_ = std::move(values);
    return true;
}

}  // namespace platform::widgetkit
