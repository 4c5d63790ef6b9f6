// The intents extension's one entry point: the host loads the plug-in and calls it.
#include "intents/IntentHandler.h"
#include "platform/widgetkit/PluginExport.h"

namespace {

ConfigurationIntent intentFrom(std::string_view archive) {
    if (auto intent = ConfigurationIntent::fromArchive(archive)) return *intent;
    return ConfigurationIntent();
}

// The intent with `value` as its parameter, archived; none when a text breaks the archive's caps.
std::optional<std::string> archiveWith(const Type& value) {
    ConfigurationIntent intent;
    intent.setParameter(value);
    return intent.archive();
}

platform::widgetkit::IntentsExtension intentsExtension() {
    platform::widgetkit::IntentsExtension extension;
    extension.intentClass = ConfigurationIntent::runtimeName;
    extension.options = [](std::string_view archive) {
        IntentHandler handler;
        ConfigurationIntent configuration = intentFrom(archive);
        std::vector<platform::widgetkit::IntentOption> options;
        handler.handlerForIntent(configuration)
            .handling()
            .provideParameterOptionsCollection(
                configuration,
                [&options](std::optional<platform::widgetkit::ObjectCollection<Type>> collection,
                           ConfigurationIntentHandling::Error) {
                    if (!collection) return;
                    for (const Type& choice : collection->allItems())
                        if (auto text = archiveWith(choice))
                            options.push_back({*text, choice.displayString()});
                });
        return options;
    };
    extension.defaultValue = [](std::string_view archive) -> std::optional<std::string> {
        IntentHandler handler;
        ConfigurationIntent configuration = intentFrom(archive);
        auto handling = handler.handlerForIntent(configuration).handling();
        if (!platform::widgetkit::implemented(handling.defaultParameter)) return std::nullopt;
        auto value = handling.defaultParameter(configuration);
        if (!value) return std::nullopt;
        return archiveWith(*value);
    };
    return extension;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const StratovanePluginFunctions* STRATOVANE_PLUGIN_ENTRY(
    const StratovaneHostServices* services) {
    return platform::widgetkit::exportPlugin(services, [] {
        platform::widgetkit::PluginContent content;
        content.intents = intentsExtension();
        return content;
    });
}
