#pragma once

#include <optional>

#include "intentdefinition/ConfigurationIntent.h"

// The intents extension's principal object: it answers the widget configuration intent with
// every saved place as a choice and the first one as the default. Every request reads the store
// afresh; nothing is kept between requests.
class IntentHandler {
  public:
    IntentHandler() = default;

    // Every intent routed here is answered by this same handler.
    IntentHandler& handlerForIntent(const platform::widgetkit::Intent& intent);

    // The handler's members: the options collection and the default; the optional handling
    // and confirming members, and the older list form, are not implemented.
    ConfigurationIntentHandling handling() const;

    static void provideParameterOptionsCollection(
        const ConfigurationIntent& configuration,
        const std::function<void(std::optional<platform::widgetkit::ObjectCollection<Type>>,
                                 ConfigurationIntentHandling::Error)>& completion);
    static std::optional<Type> defaultParameter(const ConfigurationIntent& configuration);
};
