#include "platform/widgetkit/PluginExport.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/Console.h"
#include "platform/core/Localization.h"
#include "platform/core/Paths.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/view/ViewGraph.h"
#include "platform/widgetkit/HostMainQueue.h"
#include "platform/widgetkit/WidgetCenter.h"
#include "platform/widgetkit/WidgetFace.h"

// The handles the host holds; defined here, in each plug-in's own copy.
struct StratovaneEntry {
    std::shared_ptr<const platform::widgetkit::AnyEntry> entry;
};
struct StratovaneTimeline {
    platform::widgetkit::AnyTimeline timeline;
};

namespace platform::widgetkit {

namespace {

struct PluginState {
    StratovaneHostServices services{};
    std::vector<WidgetDescription> widgets;
    std::vector<std::vector<int>> families;  // per widget, as the boundary numbers them
    std::optional<IntentsExtension> intents;
    StratovanePluginFunctions functions{};
};

PluginState* gState = nullptr;

char* copyText(std::string_view text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (!copy) return nullptr;
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    return copy;
}

const WidgetDescription* widgetOfKind(const char* kind) {
    if (!gState || !kind) return nullptr;
    for (const auto& widget : gState->widgets)
        if (widget.kind == kind) return &widget;
    return nullptr;
}

TimelineProviderContext contextFrom(const StratovaneContext* context) {
    TimelineProviderContext result;
    if (!context) return result;
    result.family = widgetFamily(context->family).value_or(WidgetFamily::systemSmall);
    result.displaySize = {context->width, context->height};
    result.isPreview = context->is_preview != 0;
    return result;
}

void freeText(char* text) {
    std::free(text);
}

int widgetCount() {
    return gState ? static_cast<int>(gState->widgets.size()) : 0;
}

int widgetInfo(int index, StratovaneWidgetInfo* info) {
    if (!gState || !info || index < 0 || index >= widgetCount()) return 0;
    const WidgetDescription& widget = gState->widgets[static_cast<std::size_t>(index)];
    info->kind = widget.kind.c_str();
    info->intent_class = widget.intentClass.c_str();
    info->display_name = widget.displayName.c_str();
    info->description = widget.description.c_str();
    info->families = gState->families[static_cast<std::size_t>(index)].data();
    info->family_count = static_cast<int>(gState->families[static_cast<std::size_t>(index)].size());
    info->content_margins_disabled = widget.contentMarginsDisabled ? 1 : 0;
    return 1;
}

StratovaneEntry* placeholder(const char* kind, const StratovaneContext* context) {
    const WidgetDescription* widget = widgetOfKind(kind);
    if (!widget) return nullptr;
    return new StratovaneEntry{widget->placeholder(contextFrom(context))};
}

void request(bool snapshot, const char* kind, const char* archive, const StratovaneContext* context,
             StratovaneTimelineDone done, void* requestContext) {
    const WidgetDescription* widget = widgetOfKind(kind);
    if (!widget) {
        done(requestContext, new StratovaneTimeline{});
        return;
    }
    auto finish = [done, requestContext](AnyTimeline timeline) {
        done(requestContext, new StratovaneTimeline{std::move(timeline)});
    };
    const std::string text = archive ? archive : "";
    (snapshot ? widget->snapshot : widget->timeline)(text, contextFrom(context), finish);
}

void snapshotRequest(const char* kind, const char* archive, const StratovaneContext* context,
                     StratovaneTimelineDone done, void* requestContext) {
    request(true, kind, archive, context, done, requestContext);
}

void timelineRequest(const char* kind, const char* archive, const StratovaneContext* context,
                     StratovaneTimelineDone done, void* requestContext) {
    request(false, kind, archive, context, done, requestContext);
}

int timelineEntryCount(const StratovaneTimeline* timeline) {
    return timeline ? static_cast<int>(timeline->timeline.entries.size()) : 0;
}

StratovaneEntry* timelineEntry(const StratovaneTimeline* timeline, int index) {
    if (!timeline || index < 0 || index >= timelineEntryCount(timeline)) return nullptr;
    return new StratovaneEntry{timeline->timeline.entries[static_cast<std::size_t>(index)]};
}

int timelinePolicy(const StratovaneTimeline* timeline, double* after) {
    if (!timeline) return STRATOVANE_RELOAD_NEVER;
    const TimelineReloadPolicy& policy = timeline->timeline.policy;
    switch (policy.kind) {
        case TimelineReloadPolicy::Kind::atEnd:
            return STRATOVANE_RELOAD_AT_END;
        case TimelineReloadPolicy::Kind::never:
            return STRATOVANE_RELOAD_NEVER;
        case TimelineReloadPolicy::Kind::after:
            if (after) *after = policy.date.timeIntervalSince1970;
            return STRATOVANE_RELOAD_AFTER;
    }
    return STRATOVANE_RELOAD_NEVER;
}

void timelineFree(StratovaneTimeline* timeline) {
    delete timeline;
}

double entryDate(const StratovaneEntry* entry) {
    return entry && entry->entry ? entry->entry->date.timeIntervalSince1970 : 0;
}

void entryFree(StratovaneEntry* entry) {
    delete entry;
}

char* entryDraw(const StratovaneEntry* entry, int family, cairo_t* cr, const StratovaneDrawOptions* options) {
    auto chosen = widgetFamily(family);
    if (!entry || !entry->entry || !chosen || !cr || !options) return nullptr;
    using namespace platform::view;
    const Size size{options->width, options->height};
    auto record = std::make_shared<WidgetFaceRecord>();
    View face =
        entry->entry->view().environment([f = *chosen](EnvironmentValues& e) { e.set<WidgetFamilyKey>(f); });
    // The lock screen draws what has no colour of its own in its foreground, white.
    if (*chosen == WidgetFamily::accessoryCircular) face = face.foregroundColor(view::Color::white());
    ViewGraph graph(widgetFaceRoot(face, size, options->dark != 0, options->redacted != 0, record), size);
    graph.update();
    graph.draw(cr, options->scale);
    auto url = record->url();
    return url ? copyText(*url) : nullptr;
}

int intentOptions(const char* intentClass, const char* archive, StratovaneOption** options) {
    if (options) *options = nullptr;
    if (!gState || !gState->intents || !options || !intentClass ||
        gState->intents->intentClass != intentClass)
        return 0;
    std::vector<IntentOption> list = gState->intents->options(archive ? archive : "");
    if (list.empty()) return 0;
    auto* out = static_cast<StratovaneOption*>(std::calloc(list.size(), sizeof(StratovaneOption)));
    if (!out) return 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        out[i].archive = copyText(list[i].archive);
        out[i].display_string = copyText(list[i].displayString);
    }
    *options = out;
    return static_cast<int>(list.size());
}

void freeOptions(StratovaneOption* options, int count) {
    if (!options) return;
    for (int i = 0; i < count; ++i) {
        std::free(options[i].archive);
        std::free(options[i].display_string);
    }
    std::free(options);
}

char* intentDefault(const char* intentClass, const char* archive) {
    if (!gState || !gState->intents || !intentClass || gState->intents->intentClass != intentClass)
        return nullptr;
    auto value = gState->intents->defaultValue(archive ? archive : "");
    return value ? copyText(*value) : nullptr;
}

core::Date hostWallClock(void* context) {
    auto* services = static_cast<StratovaneHostServices*>(context);
    return core::Date{services->wall_now(services->context)};
}

}  // namespace

const StratovanePluginFunctions* exportPlugin(const StratovaneHostServices* services,
                                              const std::function<PluginContent()>& makeContent) {
    if (!services) return nullptr;
    if (services->abi_version != STRATOVANE_PLUGIN_ABI_VERSION) {
        if (services->log) {
            std::string line = "plug-in: the host speaks version " + std::to_string(services->abi_version) +
                               ", this plug-in version " + std::to_string(STRATOVANE_PLUGIN_ABI_VERSION);
            services->log(services->context, line.c_str());
        }
        return nullptr;
    }
    // This copy of the platform lives in the host's world; a host that loads the plug-in again
    // (the same process, later) points it at its own.
    core::Bundle::main().setResourceFolder(services->resource_folder ? services->resource_folder : "");
    core::Paths::setHome(services->home ? services->home : "");
    core::UserDefaults::resetAllForTesting();
    core::Settings::useFile(services->settings_file ? services->settings_file : "");
    core::Localization::shared().setLanguage(services->language ? services->language : "");
    if (gState) return &gState->functions;
    gState = new PluginState;
    gState->services = *services;
    StratovaneHostServices& host = gState->services;
    core::Console::setSink(
        [&host](std::string_view line) { host.log(host.context, std::string(line).c_str()); });
    core::Clock::setSource(hostWallClock, &host);
    core::MainQueue::install(std::make_shared<HostMainQueue>(host));
    WidgetCenter::shared().setHandler([&host] { host.reload_all_timelines(host.context); });

    PluginContent content = makeContent();
    if (content.widgets) gState->widgets = content.widgets();
    for (const auto& widget : gState->widgets) {
        std::vector<int> families;
        for (WidgetFamily family : widget.supportedFamilies) families.push_back(static_cast<int>(family));
        gState->families.push_back(std::move(families));
    }
    gState->intents = std::move(content.intents);

    StratovanePluginFunctions& f = gState->functions;
    f.abi_version = STRATOVANE_PLUGIN_ABI_VERSION;
    f.free_text = freeText;
    f.widget_count = widgetCount;
    f.widget_info = widgetInfo;
    f.placeholder = placeholder;
    f.snapshot = snapshotRequest;
    f.timeline = timelineRequest;
    f.timeline_entry_count = timelineEntryCount;
    f.timeline_entry = timelineEntry;
    f.timeline_policy = timelinePolicy;
    f.timeline_free = timelineFree;
    f.entry_date = entryDate;
    f.entry_free = entryFree;
    f.entry_draw = entryDraw;
    if (gState->intents) {
        f.intent_options = intentOptions;
        f.free_options = freeOptions;
        f.intent_default = intentDefault;
    }
    return &f;
}

}  // namespace platform::widgetkit
