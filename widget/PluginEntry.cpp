// The widget extension's one entry point: the host loads the plug-in and calls it.
#include "platform/widgetkit/PluginExport.h"
#include "widget/Stratovane_WidgetBundle.h"

extern "C" __attribute__((visibility("default"))) const StratovanePluginFunctions* STRATOVANE_PLUGIN_ENTRY(
    const StratovaneHostServices* services) {
    return platform::widgetkit::exportPlugin(services, [] {
        platform::widgetkit::PluginContent content;
        content.widgets = [] { return Stratovane_WidgetBundle().body(); };
        return content;
    });
}
