#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Date.h"
#include "platform/widgetkit/PluginABI.h"
#include "platform/widgetkit/WidgetFamily.h"
#include "platform/widgetkit/host/Plugin.h"

namespace platform::widgetkit::host {

// The widget host's model, on the main thread: the two plug-ins, the widget kinds they
// declare, and the placed instances with their timelines.
//
// A timeline is asked for at placement, at an edit, at a reload of all timelines (the
// plug-in's request, coalesced to one turn of the main queue) and at start, and again at the
// reload date its policy names, on the wall clock. An instance has at most one request out: a
// reload asked for meanwhile waits for the answer. A request that stays unanswered past the
// watchdog's time is given up (a late answer is dropped). Instances are kept in
// <home>/widgets/instances.json.
class WidgetHost {
  public:
    struct Options {
        std::filesystem::path widgetPlugin;
        std::filesystem::path intentsPlugin;
        // The host's language, its own words and the plug-ins' alike; "" for the desktop's.
        std::string language;
        double watchdogSeconds = 120;
        bool keepInstances = true;  // under <home>/widgets; false for a tour that leaves nothing behind
    };

    struct Kind {
        std::string kind;
        std::string intentClass;
        std::string displayName;
        std::string description;
        std::vector<WidgetFamily> families;
    };

    struct Entry;  // a plug-in's entry, freed by it
    struct Instance {
        std::string id;
        std::string kind;
        WidgetFamily family = WidgetFamily::systemSmall;
        std::string configuration;     // the intent archive ("" for none)
        std::string placeName;         // the chosen place's text when it was chosen (see placeName())
        std::shared_ptr<Entry> entry;  // the entry on show; none until the first timeline
        bool outstanding = false;
        bool reloadWaiting = false;
        std::uint64_t generation = 0;
        std::optional<core::Date> reloadDate;
        int timelinesRequested = 0;
        int timelinesReceived = 0;
        int timelinesDropped = 0;  // answers that came after their request was given up
    };

    struct Option {
        std::string archive;
        std::string displayString;
    };

    explicit WidgetHost(Options options);
    ~WidgetHost();
    WidgetHost(const WidgetHost&) = delete;
    WidgetHost& operator=(const WidgetHost&) = delete;

    // Loads both plug-ins and the kinds; false when the widget plug-in cannot be loaded.
    bool load();
    const std::vector<Kind>& kinds() const { return kinds_; }
    const Kind* kind(const std::string& name) const;

    // Reads the kept instances and asks each for a timeline.
    void start();
    // Places a widget with the intents plug-in's default place; its id.
    std::string addInstance(const std::string& kind, WidgetFamily family);
    void editInstance(const std::string& id, const Option& choice);
    void removeInstance(const std::string& id);
    const std::vector<Instance>& instances() const { return instances_; }
    const Instance* instance(const std::string& id) const;

    // The places the edit sheet offers for a kind's intent, and the default.
    std::vector<Option> options(const std::string& kind) const;
    std::optional<Option> defaultOption(const std::string& kind) const;
    // Which of `options` the instance's configuration chooses: the first that names the same
    // place (its parameter's identifier), whatever text it is listed with; none when none does.
    static std::optional<std::size_t> chosenOption(const Instance& instance,
                                                   const std::vector<Option>& options);
    // What the caption under the instance reads: its place as `listed` (the options of its kind,
    // as the edit sheet lists them now) names it, else the text it was chosen with.
    static std::string placeName(const Instance& instance, const std::vector<Option>& listed);

    // Asks for new timelines of every instance, once per turn of the main queue.
    void reloadAllTimelines();

    // Draws the instance's face into `cr` at its origin, clipped to the family's shape: the
    // entry on show, or the placeholder redacted. The face's link, if it sets one.
    std::optional<std::string> drawFace(const Instance& instance, cairo_t* cr, double scale, bool dark) const;
    // Draws a kind's gallery preview (its snapshot) in a family.
    void drawPreview(const std::string& kind, WidgetFamily family, cairo_t* cr, double scale,
                     bool dark) const;

    // Called after any instance changed (a new entry, a placement, an edit).
    std::function<void()> onChange;

    const std::filesystem::path& instancesFile() const { return instancesFile_; }

  private:
    struct Request;
    static void timelineDone(void* context, StratovaneTimeline* timeline);
    void request(Instance& instance);
    void receive(const std::string& id, std::uint64_t generation, StratovaneTimeline* timeline);
    void scheduleReload(const std::string& id, std::uint64_t generation, core::Date date);
    Instance* find(const std::string& id);
    void save() const;
    void changed();
    std::shared_ptr<Entry> adopt(StratovaneEntry* entry) const;
    std::optional<std::string> draw(const StratovaneEntry* entry, WidgetFamily family, cairo_t* cr,
                                    double scale, bool dark, bool redacted) const;

    Options options_;
    std::unique_ptr<StratovaneHostServices> widgetServices_;
    std::unique_ptr<StratovaneHostServices> intentsServices_;
    std::string widgetResources_, intentsResources_, home_, settingsFile_;
    std::unique_ptr<Plugin> widgetPlugin_;
    std::unique_ptr<Plugin> intentsPlugin_;
    std::vector<Kind> kinds_;
    std::vector<Instance> instances_;
    std::filesystem::path instancesFile_;
    bool reloadQueued_ = false;
    std::uint64_t nextId_ = 1;
    std::shared_ptr<WidgetHost*> self_;
};

// The clip of a family's face: a rounded rectangle for the home screen, a circle for the lock
// screen, in points from the face's origin.
void clipToFace(cairo_t* cr, WidgetFamily family);

}  // namespace platform::widgetkit::host
