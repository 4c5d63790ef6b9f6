#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/widgetkit/PluginABI.h"
#include "platform/widgetkit/Widget.h"

namespace platform::widgetkit {

// One choice of an intent parameter, as the intents extension hands it over: the archive of
// the intent with the value set, and the text shown for it.
struct IntentOption {
    std::string archive;
    std::string displayString;
};

// What an intents extension answers for its intent class.
struct IntentsExtension {
    std::string intentClass;
    std::function<std::vector<IntentOption>(std::string_view archive)> options;
    std::function<std::optional<std::string>(std::string_view archive)> defaultValue;
};

// What a plug-in holds: its widgets (built once, when the host loads it) and its intents.
struct PluginContent {
    std::function<std::vector<WidgetDescription>()> widgets;
    std::optional<IntentsExtension> intents;
};

// The body of a plug-in's entry function. It checks the host's version (another gives null
// and a line on the host's log), points this copy of the platform at the host (resources,
// home, settings, language, log, clock, main queue, the reload of all timelines), builds the
// content, and returns the functions the host calls. Call it once per process.
const StratovanePluginFunctions* exportPlugin(const StratovaneHostServices* services,
                                              const std::function<PluginContent()>& makeContent);

}  // namespace platform::widgetkit
