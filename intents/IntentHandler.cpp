#include "intents/IntentHandler.h"

#include "intentdefinition/UserLocationStruct.h"

namespace {

Type choiceFor(const UserLocationStruct& place) {
    return Type(place.location_id, place.location_name);
}

}  // namespace

IntentHandler& IntentHandler::handlerForIntent(const platform::widgetkit::Intent&) {
    return *this;
}

ConfigurationIntentHandling IntentHandler::handling() const {
    ConfigurationIntentHandling handling;
    handling.provideParameterOptionsCollection = provideParameterOptionsCollection;
    handling.defaultParameter = defaultParameter;
    return handling;
}

void IntentHandler::provideParameterOptionsCollection(
    const ConfigurationIntent&,
    const std::function<void(std::optional<platform::widgetkit::ObjectCollection<Type>>,
                             ConfigurationIntentHandling::Error)>& completion) {
    std::vector<Type> choices;
    for (const UserLocationStruct& place : readSavedLocations()) choices.push_back(choiceFor(place));
    completion(platform::widgetkit::ObjectCollection<Type>(std::move(choices)), std::nullopt);
}

std::optional<Type> IntentHandler::defaultParameter(const ConfigurationIntent&) {
    auto places = readSavedLocations();
    if (places.empty()) return std::nullopt;
    return choiceFor(places.front());
}
