/*
 * Keeps the list of placed widgets, asks the widget plug-in for their timelines and draws their
 * faces from the entries that come back. load() must come before start(), which skips kept widgets
 * the plug-in does not offer. An instance then runs in a cycle: request() asks, timelineDone()
 * carries the answer to the main queue, receive() picks the entry to show, and scheduleReload()
 * leads back to request(). The generation number ties answers and timers to their request.
 */
#include "platform/widgetkit/host/WidgetHost.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <utility>

#include "platform/core/Clock.h"
#include "platform/core/Console.h"
#include "platform/core/Localization.h"
#include "platform/core/MainQueue.h"
#include "platform/core/Paths.h"
#include "platform/json/Decoder.h"
#include "platform/json/Object.h"
#include "platform/json/Value.h"
#include "platform/widgetkit/IntentArchive.h"

namespace platform::widgetkit::host {

// Owns one entry handle of the plug-in. `functions` must be set whenever `handle` is, because the
// destructor frees through it.
struct WidgetHost::Entry {
    StratovaneEntry* handle = nullptr;
    const StratovanePluginFunctions* functions = nullptr;
    bool placeholder = false;
    ~Entry() {
        if (handle) functions->entry_free(handle);
    }
};

// Travels through the plug-in as the context of one timeline call. It names the instance by id,
// since the list may have changed by the time the answer comes, and holds the host weakly, so the
// answer may come after the host is gone.
struct WidgetHost::Request {
    std::weak_ptr<WidgetHost*> host;
    const StratovanePluginFunctions* functions = nullptr;  // to free an answer nobody waits for
    std::string id;
    std::uint64_t generation = 0;
};

namespace {

// A plug-in stays loaded for the life of the process and keeps the services it was first
// given, so its requests go to whichever host loaded it last.
std::mutex gHostMutex;
std::weak_ptr<WidgetHost*> gHost;

void serviceLog(void*, const char* line) {
    core::Console::print(line ? line : "");
}

// The lock covers only the copy of gHost; the host itself is looked up on the main queue, when the
// item runs.
void serviceReloadAll(void*) {
    std::weak_ptr<WidgetHost*> weak;
    {
        std::lock_guard lock(gHostMutex);
        weak = gHost;
    }
    core::mainAsync([weak] {
        if (auto host = weak.lock()) (*host)->reloadAllTimelines();
    });
}

// A plug-in's item on the host's queue: run once, or given back to the plug-in when the queue
// drops it unrun.
class PostedWork {
  public:
    PostedWork(void (*work)(void*), void (*drop)(void*), void* context)
        : work_(work), drop_(drop), context_(context) {}
    ~PostedWork() {
        if (context_ && drop_) drop_(context_);
    }
    PostedWork(const PostedWork&) = delete;
    PostedWork& operator=(const PostedWork&) = delete;
    void run() {
        // Cleared before the call, so the destructor does not also drop a context the work has
        // taken over.
        void* context = std::exchange(context_, nullptr);
        work_(context);
    }

  private:
    void (*work_)(void*);
    void (*drop_)(void*);
    void* context_;
};

void servicePost(void*, double delay, void (*work)(void*), void (*drop)(void*), void* workContext) {
    // PostedWork cannot be copied, so the closure shares it. When the closure is destroyed unrun,
    // the item goes with it and its destructor calls `drop`.
    auto item = std::make_shared<PostedWork>(work, drop, workContext);
    core::mainAsyncAfter(delay, [item] { item->run(); });
}

double serviceMonotonic(void*) {
    return core::MainQueue::main().now();
}
double serviceWall(void*) {
    return core::Clock::now().timeIntervalSince1970;
}

struct KeptInstance {
    std::string id, kind, family, configuration, placeName;
    // The keys are those save() writes; a change on one side needs the same on the other.
    static bool decode(json::Object& o, KeptInstance& out) {
        return o.required("id", out.id) && o.required("kind", out.kind) && o.required("family", out.family) &&
               o.required("configuration", out.configuration) && o.required("placeName", out.placeName);
    }
};

// Whether two configurations choose the same: one intent class and the same parameters, each
// an object of the same class and identifier. The texts they are shown with may differ: a
// place's name is in the language the app wrote it in. An object without an identifier is the
// same only as one shown alike.
bool sameChoice(std::string_view a, std::string_view b) {
    const std::optional<archive::IntentRecord> first = archive::readIntent(a);
    const std::optional<archive::IntentRecord> second = archive::readIntent(b);
    // Equal counts, with each name of the first found in the second, make the two sets of names
    // equal. An archive that cannot be read matches nothing, not even itself.
    if (!first || !second || first->intentClass != second->intentClass ||
        first->parameters.size() != second->parameters.size())
        return false;
    for (const auto& [name, object] : first->parameters) {
        auto other = second->parameters.find(name);
        if (other == second->parameters.end() || other->second.objectClass != object.objectClass)
            return false;
        // If either side has an identifier, identifiers decide: "7" and "7" are the same under
        // different texts, "7" and none are not. The texts count only when both lack one.
        const bool same = object.identifier || other->second.identifier
                              ? object.identifier == other->second.identifier
                              : object.displayString == other->second.displayString;
        if (!same) return false;
    }
    return true;
}

}  // namespace

// Narrows the clip to the face's outline, in points from its origin. cairo intersects a new clip
// with the present one, so the caller must save before and restore after, as draw() does.
void clipToFace(cairo_t* cr, WidgetFamily family) {
    const view::Size size = widgetFaceSize(family);
    cairo_new_path(cr);
    if (family == WidgetFamily::accessoryCircular) {
        cairo_arc(cr, size.width / 2, size.height / 2, std::min(size.width, size.height) / 2, 0, 2 * M_PI);
    } else {
        const double r = 22;
        // Four quarter circles, clockwise from the top right, joined by straight edges. For 158 x
        // 158 the first is centred on (136, 22) and runs from (136, 0) to (158, 22).
        cairo_new_sub_path(cr);
        cairo_arc(cr, size.width - r, r, r, -M_PI / 2, 0);
        cairo_arc(cr, size.width - r, size.height - r, r, 0, M_PI / 2);
        cairo_arc(cr, r, size.height - r, r, M_PI / 2, M_PI);
        cairo_arc(cr, r, r, r, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr);
    }
    cairo_clip(cr);
}

// Queued closures hold `self_` weakly and do nothing once it is gone. What it shares is only a
// pointer to the host, so locking it does not keep the host alive.
WidgetHost::WidgetHost(Options options)
    : options_(std::move(options)), self_(std::make_shared<WidgetHost*>(this)) {
    home_ = core::Paths::home().string();
    instancesFile_ = core::Paths::home() / "widgets" / "instances.json";
    if (const char* file = std::getenv("STRATOVANE_SETTINGS")) settingsFile_ = file;
    // The gallery, the sheet and their dates speak the language the plug-ins are given.
    if (!options_.language.empty()) core::Localization::shared().setLanguage(options_.language);
}

WidgetHost::~WidgetHost() = default;

bool WidgetHost::load() {
    {
        // Set before the plug-ins load, so that a reload asked for by an entry function already
        // finds this host.
        std::lock_guard lock(gHostMutex);
        gHost = self_;
    }
    // The table points into `resources`, home_, settingsFile_ and the language option, so these
    // strings must outlive the plug-in's use of them and stay unchanged. That is why the folder is
    // written to a member's string.
    auto services = [this](std::string& resources, const std::filesystem::path& file) {
        resources = Plugin::resourceFolderOf(file).string();
        auto s = std::make_unique<StratovaneHostServices>();
        s->abi_version = STRATOVANE_PLUGIN_ABI_VERSION;
        s->resource_folder = resources.c_str();
        s->home = home_.c_str();
        s->settings_file = settingsFile_.c_str();
        s->language = options_.language.c_str();
        s->context = nullptr;
        s->log = serviceLog;
        s->reload_all_timelines = serviceReloadAll;
        s->post_to_main = servicePost;
        s->monotonic_now = serviceMonotonic;
        s->wall_now = serviceWall;
        return s;
    };
    widgetServices_ = services(widgetResources_, options_.widgetPlugin);
    widgetPlugin_ = Plugin::load(options_.widgetPlugin, widgetServices_.get());
    // The intents plug-in is optional: without it load() can still succeed, and options() and
    // defaultOption() answer with nothing.
    if (!options_.intentsPlugin.empty()) {
        intentsServices_ = services(intentsResources_, options_.intentsPlugin);
        intentsPlugin_ = Plugin::load(options_.intentsPlugin, intentsServices_.get());
    }
    if (!widgetPlugin_) return false;
    const StratovanePluginFunctions& f = widgetPlugin_->functions();
    kinds_.clear();
    for (int i = 0; i < f.widget_count(); ++i) {
        StratovaneWidgetInfo info{};
        if (!f.widget_info(i, &info)) continue;
        Kind kind{info.kind, info.intent_class, info.display_name, info.description, {}};
        // Family numbers this host does not know are left out, so a kind may end up with fewer
        // families than the plug-in lists.
        for (int j = 0; j < info.family_count; ++j)
            if (auto family = widgetFamily(info.families[j])) kind.families.push_back(*family);
        kinds_.push_back(std::move(kind));
    }
    return true;
}

const WidgetHost::Kind* WidgetHost::kind(const std::string& name) const {
    for (const Kind& k : kinds_)
        if (k.kind == name) return &k;
    return nullptr;
}

// Use the pointer only until the list changes, since adding or removing can shift the instances.
// Queued work keeps the id instead and looks it up again.
WidgetHost::Instance* WidgetHost::find(const std::string& id) {
    for (Instance& i : instances_)
        if (i.id == id) return &i;
    return nullptr;
}

const WidgetHost::Instance* WidgetHost::instance(const std::string& id) const {
    for (const Instance& i : instances_)
        if (i.id == id) return &i;
    return nullptr;
}

void WidgetHost::start() {
    std::ifstream in(instancesFile_);
    if (in) {
        std::stringstream text;
        text << in.rdbuf();
        json::DecodeError error;
        auto kept = json::decode<std::vector<KeptInstance>>(text.str(), error);
        if (!kept) {
            core::consoleLog("widgets: the kept widgets cannot be read (", error.description(),
                             "); starting empty");
        } else {
            for (const KeptInstance& k : *kept) {
                auto family = widgetFamilyNamed(k.family);
                const Kind* known = kind(k.kind);
                // A kept widget comes back only if the loaded plug-in offers its kind in that
                // family.
                if (!family || !known ||
                    std::find(known->families.begin(), known->families.end(), *family) ==
                        known->families.end())
                    continue;
                Instance instance;
                instance.id = k.id;
                instance.kind = k.kind;
                instance.family = *family;
                instance.configuration = k.configuration;
                instance.placeName = k.placeName;
                instances_.push_back(std::move(instance));
                // Keeps new ids clear of the kept ones: an id of "7" while nextId_ is 3 moves it
                // to 8.
                if (auto n = std::strtoull(k.id.c_str(), nullptr, 10); n >= nextId_) nextId_ = n + 1;
            }
        }
    }
    // Until the first answer arrives, drawFace() shows placeholders for these.
    for (Instance& instance : instances_) request(instance);
    changed();
}

std::string WidgetHost::addInstance(const std::string& kindName, WidgetFamily family) {
    Instance instance;
    instance.id = std::to_string(nextId_++);
    instance.kind = kindName;
    instance.family = family;
    // Without a default the widget is still placed, with an empty configuration and place name.
    if (auto choice = defaultOption(kindName)) {
        instance.configuration = choice->archive;
        instance.placeName = choice->displayString;
    }
    instances_.push_back(std::move(instance));
    // Copied here because the listener that changed() calls may alter the list.
    std::string id = instances_.back().id;
    save();
    request(instances_.back());
    changed();
    return id;
}

void WidgetHost::editInstance(const std::string& id, const Option& choice) {
    Instance* instance = find(id);
    if (!instance) return;
    instance->configuration = choice.archive;
    instance->placeName = choice.displayString;
    save();
    // If a timeline for the former choice is under way, this only marks the instance: that answer
    // is still taken, then receive() asks again with the new configuration.
    request(*instance);
    changed();
}

// A timeline under way for this id needs no cancelling: receive() no longer finds the instance and
// frees the answer.
void WidgetHost::removeInstance(const std::string& id) {
    instances_.erase(
        std::remove_if(instances_.begin(), instances_.end(), [&](const Instance& i) { return i.id == id; }),
        instances_.end());
    save();
    changed();
}

std::vector<WidgetHost::Option> WidgetHost::options(const std::string& kindName) const {
    const Kind* k = kind(kindName);
    if (!k || !intentsPlugin_ || !intentsPlugin_->functions().intent_options) return {};
    const StratovanePluginFunctions& f = intentsPlugin_->functions();
    StratovaneOption* list = nullptr;
    int count = f.intent_options(k->intentClass.c_str(), "", &list);
    std::vector<Option> result;
    for (int i = 0; i < count; ++i)
        result.push_back(
            {list[i].archive ? list[i].archive : "", list[i].display_string ? list[i].display_string : ""});
    // `result` holds copies by now, so the list can go back to the plug-in.
    f.free_options(list, count);
    return result;
}

std::optional<WidgetHost::Option> WidgetHost::defaultOption(const std::string& kindName) const {
    const Kind* k = kind(kindName);
    if (!k || !intentsPlugin_ || !intentsPlugin_->functions().intent_default) return std::nullopt;
    char* archive = intentsPlugin_->functions().intent_default(k->intentClass.c_str(), "");
    if (!archive) return std::nullopt;
    // The plug-in gives its default as an archive alone. The text comes from the option whose
    // archive is equal to the byte, and stays empty if there is none.
    Option option{intentsPlugin_->takeText(archive), ""};
    for (const Option& o : options(kindName))
        if (o.archive == option.archive) option.displayString = o.displayString;
    return option;
}

// Gives the first option that chooses the same, by class and identifier and not by bytes, so a
// configuration written in another language still finds its option.
std::optional<std::size_t> WidgetHost::chosenOption(const Instance& instance,
                                                    const std::vector<Option>& options) {
    for (std::size_t i = 0; i < options.size(); ++i)
        if (sameChoice(options[i].archive, instance.configuration)) return i;
    return std::nullopt;
}

// The listed text goes before the kept one, which may be in an earlier language; the kept one
// serves when the choice is not listed.
std::string WidgetHost::placeName(const Instance& instance, const std::vector<Option>& listed) {
    if (auto chosen = chosenOption(instance, listed)) return listed[*chosen].displayString;
    return instance.placeName;
}

// Gathers a burst of calls into one round: three calls before the queued item runs lead to one
// pass over the instances.
void WidgetHost::reloadAllTimelines() {
    if (reloadQueued_) return;
    reloadQueued_ = true;
    core::mainAsync([weak = std::weak_ptr<WidgetHost*>(self_)] {
        auto host = weak.lock();
        if (!host) return;
        WidgetHost& self = **host;
        // Cleared before the requests, so that a call made during this round queues another.
        self.reloadQueued_ = false;
        for (Instance& instance : self.instances_) self.request(instance);
    });
}

void WidgetHost::request(Instance& instance) {
    if (!widgetPlugin_) return;
    // At most one request per instance is under way. Calls in the meantime set a flag, so however
    // many there are, one more request follows.
    if (instance.outstanding) {
        instance.reloadWaiting = true;
        return;
    }
    instance.outstanding = true;
    instance.reloadWaiting = false;
    // The new number makes the timers of earlier timelines stale.
    const std::uint64_t generation = ++instance.generation;
    ++instance.timelinesRequested;
    const view::Size size = widgetFaceSize(instance.family);
    StratovaneContext context{static_cast<int>(instance.family), size.width, size.height, 0};
    // Handed to the plug-in as a bare pointer and freed by timelineDone(), so the callback may
    // come only once for a request.
    auto* pending = new Request{self_, &widgetPlugin_->functions(), instance.id, generation};
    const std::string id = instance.id;
    const double watchdog = options_.watchdogSeconds;
    widgetPlugin_->functions().timeline(instance.kind.c_str(), instance.configuration.c_str(), &context,
                                        timelineDone, pending);
    // Gives up on a request that stays unanswered. If request 5 runs out of time, the generation
    // becomes 6 and an answer still marked 5 is dropped. If the answer came in time, either
    // nothing is outstanding or the number has moved on, and this does nothing.
    core::mainAsyncAfter(watchdog, [weak = std::weak_ptr<WidgetHost*>(self_), id, generation, watchdog] {
        auto host = weak.lock();
        if (!host) return;
        Instance* late = (*host)->find(id);
        if (!late || !late->outstanding || late->generation != generation) return;
        core::consoleLog("widgets: widget ", id, " had no timeline within ", std::to_string(int(watchdog)),
                         " s; asking again later");
        late->outstanding = false;
        ++late->generation;  // its answer, should it come, is dropped
        if (late->reloadWaiting) (*host)->request(*late);
    });
}

// Touches no instance itself. Queuing the answer keeps receive() on the main queue and out of a
// request() that may still be running.
void WidgetHost::timelineDone(void* context, StratovaneTimeline* timeline) {
    auto* pending = static_cast<Request*>(context);
    core::mainAsync([pending, timeline] {
        std::unique_ptr<Request> owned(pending);
        auto host = owned->host.lock();
        if (!host) {
            owned->functions->timeline_free(timeline);  // the host is gone
            return;
        }
        (*host)->receive(owned->id, owned->generation, timeline);
    });
}

void WidgetHost::receive(const std::string& id, std::uint64_t generation, StratovaneTimeline* timeline) {
    const StratovanePluginFunctions& f = widgetPlugin_->functions();
    Instance* instance = find(id);
    // Only the answer to the request under way counts. One for a removed instance, or one the
    // watchdog gave up on, is freed unread.
    if (!instance || !instance->outstanding || instance->generation != generation) {
        if (instance) ++instance->timelinesDropped;
        f.timeline_free(timeline);
        return;
    }
    instance->outstanding = false;
    ++instance->timelinesReceived;
    const int count = f.timeline_entry_count(timeline);
    // The entry on show is the last whose date has come, else the first.
    const double now = core::Clock::now().timeIntervalSince1970;
    // With dates 100, 200 and 300, a clock at 250 gives index 1 and a clock at 50 gives index 0.
    // The last match by position wins, so the entries need to be in date order.
    int chosen = count > 0 ? 0 : -1;
    for (int i = 0; i < count; ++i) {
        StratovaneEntry* e = f.timeline_entry(timeline, i);
        if (f.entry_date(e) <= now) chosen = i;
        f.entry_free(e);
    }
    // A timeline without entries leaves the former entry on show.
    if (chosen >= 0) instance->entry = adopt(f.timeline_entry(timeline, chosen));
    double after = 0;
    const int policy = f.timeline_policy(timeline, &after);
    // Stays empty for a policy of never, and for "at end" without entries; then no timer is set.
    instance->reloadDate.reset();
    if (policy == STRATOVANE_RELOAD_AFTER) {
        instance->reloadDate = core::Date{after};
    } else if (policy == STRATOVANE_RELOAD_AT_END && count > 0) {
        StratovaneEntry* last = f.timeline_entry(timeline, count - 1);
        instance->reloadDate = core::Date{f.entry_date(last)};
        f.entry_free(last);
    }
    f.timeline_free(timeline);
    // Set before the waiting request, which raises the generation and so voids this timer. The
    // other way round, the old date would carry the new request's number.
    if (instance->reloadDate) scheduleReload(id, instance->generation, *instance->reloadDate);
    if (instance->reloadWaiting) request(*instance);
    // Comes last, because the listener may alter the list and leave `instance` stale.
    changed();
}

void WidgetHost::scheduleReload(const std::string& id, std::uint64_t generation, core::Date date) {
    // A date already past gives a delay of 0, not a negative one.
    const double delay = std::max(0.0, date.timeIntervalSince(core::Clock::now()));
    core::mainAsyncAfter(delay, [weak = std::weak_ptr<WidgetHost*>(self_), id, generation, date] {
        auto host = weak.lock();
        if (!host) return;
        Instance* instance = (*host)->find(id);
        // A newer timeline replaced this one: its own date holds.
        if (!instance || instance->generation != generation || instance->outstanding) return;
        if (core::Clock::now() < date) {
            (*host)->scheduleReload(id, generation, date);  // the wall clock lags the queue's
            return;
        }
        (*host)->request(*instance);
    });
}

// Takes over the handle, which is freed with the last holder of the result. Null stays null.
std::shared_ptr<WidgetHost::Entry> WidgetHost::adopt(StratovaneEntry* entry) const {
    if (!entry) return nullptr;
    auto e = std::make_shared<Entry>();
    e->handle = entry;
    e->functions = &widgetPlugin_->functions();
    return e;
}

// No value means either that nothing could be drawn or that the face has no link.
std::optional<std::string> WidgetHost::draw(const StratovaneEntry* entry, WidgetFamily family, cairo_t* cr,
                                            double scale, bool dark, bool redacted) const {
    if (!entry || !widgetPlugin_) return std::nullopt;
    const view::Size size = widgetFaceSize(family);
    StratovaneDrawOptions drawOptions{size.width, size.height, scale, dark ? 1 : 0, redacted ? 1 : 0};
    // The pair of save and restore keeps the clip, and what the plug-in sets on the context, out
    // of the caller's later drawing.
    cairo_save(cr);
    clipToFace(cr, family);
    char* url = widgetPlugin_->functions().entry_draw(entry, static_cast<int>(family), cr, &drawOptions);
    cairo_restore(cr);
    if (!url) return std::nullopt;
    return widgetPlugin_->takeText(url);
}

std::optional<std::string> WidgetHost::drawFace(const Instance& instance, cairo_t* cr, double scale,
                                                bool dark) const {
    // Once a timeline has brought an entry, that is drawn. Before then a fresh placeholder is
    // asked for at each call, drawn redacted and freed on return.
    if (instance.entry) return draw(instance.entry->handle, instance.family, cr, scale, dark, false);
    const view::Size size = widgetFaceSize(instance.family);
    StratovaneContext context{static_cast<int>(instance.family), size.width, size.height, 0};
    auto placeholder = adopt(
        widgetPlugin_ ? widgetPlugin_->functions().placeholder(instance.kind.c_str(), &context) : nullptr);
    return placeholder ? draw(placeholder->handle, instance.family, cr, scale, dark, true) : std::nullopt;
}

void WidgetHost::drawPreview(const std::string& kindName, WidgetFamily family, cairo_t* cr, double scale,
                             bool dark) const {
    if (!widgetPlugin_) return;
    const view::Size size = widgetFaceSize(family);
    // The last field is 1 here and 0 for placed widgets: it marks the face as a preview.
    StratovaneContext context{static_cast<int>(family), size.width, size.height, 1};
    struct Snapshot {
        StratovaneTimeline* timeline = nullptr;
    } snapshot;
    // The lambda captures nothing, so it can serve as a plain function pointer; the answer comes
    // out through the context argument.
    widgetPlugin_->functions().snapshot(
        kindName.c_str(), "", &context,
        [](void* c, StratovaneTimeline* t) { static_cast<Snapshot*>(c)->timeline = t; }, &snapshot);
    if (!snapshot.timeline) return;
    const StratovanePluginFunctions& f = widgetPlugin_->functions();
    if (f.timeline_entry_count(snapshot.timeline) > 0) {
        // Draws the first entry whatever its date, and lets its link go.
        auto entry = adopt(f.timeline_entry(snapshot.timeline, 0));
        draw(entry->handle, family, cr, scale, dark, false);
    }
    f.timeline_free(snapshot.timeline);
}

void WidgetHost::save() const {
    if (!options_.keepInstances) return;
    json::Value list = json::Value::array();
    for (const Instance& i : instances_)
        list.push(json::Value::object()
                      .set("id", i.id)
                      .set("kind", i.kind)
                      .set("family", std::string(widgetFamilyName(i.family)))
                      .set("configuration", i.configuration)
                      .set("placeName", i.placeName));
    // The result is not looked at: without the folder, the file below does not open, and that is
    // reported.
    std::error_code ec;
    std::filesystem::create_directories(instancesFile_.parent_path(), ec);
    // The list is written beside the real file and then renamed over it, so a failure to open the
    // new one leaves the kept list as it was. The inner block closes the stream before the rename.
    const std::filesystem::path temporary = instancesFile_.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << list.pretty() << "\n";
        if (!out) {
            core::consoleLog("widgets: cannot keep the placed widgets in ", instancesFile_.string());
            return;
        }
    }
    std::filesystem::rename(temporary, instancesFile_, ec);
    if (ec) core::consoleLog("widgets: cannot keep the placed widgets in ", instancesFile_.string());
}

// Runs the listener at once, inside the caller, so callers finish their own changes to the list
// first.
void WidgetHost::changed() {
    if (onChange) onChange();
}

}  // namespace platform::widgetkit::host
