// stratovane-widgets: our stand-in for the system's widget host. It loads the widget and the
// intents plug-ins, shows the gallery and the placed widgets in a window, asks for timelines
// and reloads them at their dates, and hands a tapped face's link to the app.
//
//   stratovane-widgets [--plugins DIR] [--lang xx] [--appearance light|dark]
//   stratovane-widgets --headless --png FOLDER [--state NAME] [--sample-store]
//       every kind in every family for the device position and a saved place, light and dark,
//       as PNG files named after NAME (the state the settings bring about); in the normal state
//       also the window's page, from the top and at the placed widgets, and the edit sheet
#include <cairo.h>
#include <glib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "intentdefinition/UserLocationStruct.h"
#include "platform/core/Clock.h"
#include "platform/core/Console.h"
#include "platform/core/GLibMainQueue.h"
#include "platform/core/Paths.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/WindowHost.h"
#include "platform/view/Views.h"
#include "platform/widgetkit/host/URLHandOver.h"
#include "platform/widgetkit/host/WidgetHost.h"
#include "platform/widgetkit/host/WidgetHostView.h"

namespace {

using platform::widgetkit::WidgetFamily;
using platform::widgetkit::host::WidgetHost;

struct Arguments {
    std::filesystem::path plugins = STRATOVANE_PLUGIN_DIR;
    std::string language;
    bool dark = false;
    bool headless = false;
    std::filesystem::path pngFolder;
    std::string state = "normal";
    double wait = 75;
    bool sampleStore = false;
};

bool parse(int argc, char** argv, Arguments& a) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--headless") {
            a.headless = true;
        } else if (arg == "--png") {
            const char* v = next();
            if (!v) return false;
            a.pngFolder = v;
        } else if (arg == "--plugins") {
            const char* v = next();
            if (!v) return false;
            a.plugins = v;
        } else if (arg == "--lang") {
            const char* v = next();
            if (!v) return false;
            a.language = v;
        } else if (arg == "--appearance") {
            const char* v = next();
            if (!v) return false;
            a.dark = std::strcmp(v, "dark") == 0;
        } else if (arg == "--sample-store") {
            a.sampleStore = true;
        } else if (arg == "--state") {
            const char* v = next();
            if (!v) return false;
            a.state = v;
        } else {
            return false;
        }
    }
    return !a.headless || !a.pngFolder.empty();
}

bool writeFace(const WidgetHost& host, const WidgetHost::Instance& instance, bool dark,
               const std::filesystem::path& file) {
    const double scale = 2;
    const auto size = platform::widgetkit::widgetFaceSize(instance.family);
    const int margin = 12;
    cairo_surface_t* surface = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, int((size.width + 2 * margin) * scale), int((size.height + 2 * margin) * scale));
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    cairo_set_source_rgb(cr, dark ? 0.1 : 0.85, dark ? 0.12 : 0.88, dark ? 0.16 : 0.93);
    cairo_paint(cr);
    cairo_translate(cr, margin, margin);
    host.drawFace(instance, cr, scale, dark);
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

// Gives a home without saved places (no app has run in it) the device position and two saved
// places, as the app writes them, so that the tour shows both kinds of place.
void writeSampleStore() {
    if (readSharedPlaces().places.size() > 1) return;
    writeSharedPlaces({{"7", platform::view::localizedText("weather_actual_position"), "0", "0"},
                       {"12", "Roma", "41.9028", "12.4964"},
                       {"13", "Zürich", "47.3769", "8.5417"}},
                      "7");
}

// The first node of the tree under `node`, in tree order, that `match` takes.
platform::view::Node* findNode(platform::view::Node& node,
                               const std::function<bool(const platform::view::Node&)>& match) {
    if (match(node)) return &node;
    for (const auto& child : node.children())
        if (platform::view::Node* found = findNode(*child, match)) return found;
    return nullptr;
}

// Moves the window's page to its heading of the placed widgets, where their captions are.
void scrollToPlacedWidgets(platform::host::HeadlessHost& page) {
    platform::view::Node* root = page.graph().root();
    if (!root) return;
    const std::string heading = platform::view::platformText("widgets_host_placed");
    platform::view::Node* scroll =
        findNode(*root, [](const platform::view::Node& n) { return n.element().typeName() == "ScrollView"; });
    const platform::view::Node* title = findNode(*root, [&](const platform::view::Node& n) {
        auto text = n.element().textContent(n);
        return text && *text == heading;
    });
    if (!scroll || !title) return;
    platform::view::setScrollOffset(*scroll, {0, title->visualFrame().minY() - scroll->visualFrame().minY()});
    page.update();
}

// Places every kind in every family, for the device position and for a saved place, waits for
// their timelines and writes each face, light and dark, and the edit sheet of one of them.
int headlessTour(const Arguments& a, const std::shared_ptr<platform::core::GLibMainQueue>& queue) {
    WidgetHost::Options options{a.plugins / "StratovaneWidgetExtension.so", a.plugins / "StratovaneIntent.so",
                                a.language, 120, false};
    auto host = std::make_shared<WidgetHost>(options);
    if (a.sampleStore) writeSampleStore();
    if (!host->load()) return 1;
    std::filesystem::create_directories(a.pngFolder);
    struct Placed {
        std::string id, place;
    };
    std::vector<Placed> placed;
    for (const auto& kind : host->kinds()) {
        auto choices = host->options(kind.kind);
        for (WidgetFamily family : kind.families) {
            std::string device = host->addInstance(kind.kind, family);
            placed.push_back({device, "device"});
            if (choices.size() > 1) {
                std::string saved = host->addInstance(kind.kind, family);
                host->editInstance(saved, choices[1]);
                placed.push_back({saved, "place"});
            }
        }
    }
    auto done = [&] {
        for (const auto& instance : host->instances())
            if (instance.timelinesReceived == 0 || instance.outstanding || instance.reloadWaiting)
                return false;
        return true;
    };
    const double deadline = queue->now() + a.wait;
    while (!done() && queue->now() < deadline) g_main_context_iteration(nullptr, TRUE);
    if (!done())
        platform::core::Console::print(
            "widgets: some timelines did not come; their placeholders are written");
    int written = 0;
    for (const Placed& p : placed) {
        const WidgetHost::Instance* instance = host->instance(p.id);
        if (!instance) continue;
        for (bool dark : {false, true}) {
            std::string name = "widget_" + instance->kind + "_" +
                               std::string(platform::widgetkit::widgetFamilyName(instance->family)) + "_" +
                               p.place + "_" + a.state + (dark ? "_dark" : "") + ".png";
            if (writeFace(*host, *instance, dark, a.pngFolder / name)) ++written;
        }
    }
    // The window's page (the gallery, and from its second heading the placed widgets with their
    // captions) and the edit sheet of the first placed widget.
    if (!placed.empty() && a.state == "normal") {
        auto model = std::make_shared<platform::widgetkit::host::WidgetHostModel>(host);
        for (bool dark : {false, true}) {
            model->dark = dark;
            platform::host::HeadlessHost page(
                platform::view::View(platform::widgetkit::host::WidgetHostView{model}), {420, 860});
            page.update();
            const std::string name = dark ? "widget_host_dark" : "widget_host";
            if (page.writePNG(a.pngFolder / (name + ".png"))) ++written;
            scrollToPlacedWidgets(page);
            if (page.writePNG(a.pngFolder / (name + "_placed.png"))) ++written;
        }
        model->dark = false;
        platform::host::HeadlessHost sheet(
            platform::view::View(platform::widgetkit::host::PlaceSheet{model, placed.front().id, nullptr}),
            {393, 420});
        sheet.update();
        if (sheet.writePNG(a.pngFolder / "widget_edit_sheet.png")) ++written;
    }
    platform::core::consoleLog("widgets: wrote ", std::to_string(written), " pictures to ",
                               a.pngFolder.string());
    return written > 0 ? 0 : 1;
}

int window(const Arguments& a) {
    WidgetHost::Options options{a.plugins / "StratovaneWidgetExtension.so", a.plugins / "StratovaneIntent.so",
                                a.language, 120, true};
    auto host = std::make_shared<WidgetHost>(options);
    if (!host->load()) return 1;
    auto model = std::make_shared<platform::widgetkit::host::WidgetHostModel>(host);
    model->dark = a.dark;
    model->openURL = [](const std::string& url) { platform::widgetkit::host::handOverURL(url); };
    host->start();
    platform::host::WindowHost window(platform::view::View(platform::widgetkit::host::WidgetHostView{model}),
                                      {"Stratovane Widgets", {420, 860}});
    window.show();
    window.run();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments arguments;
    if (!parse(argc, argv, arguments)) {
        std::fputs(
            "usage: stratovane-widgets [--plugins DIR] [--lang xx] [--appearance light|dark]\n"
            "       stratovane-widgets --headless --png FOLDER [--state NAME] [--sample-store]\n",
            stderr);
        return 2;
    }
    auto queue = std::make_shared<platform::core::GLibMainQueue>();
    platform::core::MainQueue::install(queue);
    if (arguments.headless) return headlessTour(arguments, queue);
    if (!platform::host::WindowHost::displayAvailable()) {
        std::fputs("stratovane-widgets: no display to open a window on; try --headless --png FOLDER\n",
                   stderr);
        return 1;
    }
    return window(arguments);
}
