#include "app/tour/Tour.h"

#include <glib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "app/tour/TourStopped.h"
#include "platform/view/LocalizedText.h"
#include "platform/view/Navigation.h"

using platform::view::Node;
using platform::view::testing::Scene;

namespace {

double realSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The stretch of the virtual clock one turn of a wait moves: one frame.
constexpr double kFrame = 1.0 / 60;

}  // namespace

Tour::Tour(Scene& scene, std::filesystem::path folder, double screenLimit)
    : scene_(scene), shared_(std::make_shared<Shared>(Shared{std::move(folder), screenLimit, {}, false})) {}

Tour::Tour(Scene& scene, const Tour& walk) : scene_(scene), shared_(walk.shared_) {}

void Tour::towards(const std::string& screen) {
    screen_ = screen;
    deadline_ = realSeconds() + shared_->screenLimit;
}

void Tour::shoot() {
    char number[16];
    std::snprintf(number, sizeof number, "%03zu-", shared_->written.size() + 1);
    auto file = shared_->folder / (number + screen_ + ".png");
    scene_.graph().update();
    if (!scene_.writePNG(file))
        throw TourStopped(screen_, "the PNG could not be written to " + file.string());
    shared_->written.push_back(file);
}

void Tour::until(const std::string& what, const std::function<bool()>& done) {
    if (!runUntil(deadline_, done)) throw TourStopped(screen_, what + " did not come");
}

bool Tour::untilOrAfter(double seconds, const std::function<bool()>& done) {
    return runUntil(std::min(deadline_, realSeconds() + seconds), done);
}

bool Tour::runUntil(double deadline, const std::function<bool()>& done) {
    while (true) {
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        scene_.runUntilIdle();
        if (done()) return true;
        if (realSeconds() > deadline) return false;
        // Replies from the network arrive on other threads meanwhile.
        scene_.advance(kFrame);
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void Tour::untilEachTask(const std::string& what, const std::function<bool()>& done) {
    while (!done()) {
        bool ran = false;
        while (g_main_context_iteration(nullptr, FALSE)) ran = true;
        if (scene_.queue().runOnce()) ran = true;
        // A frame, as the window's would come.
        if (scene_.graph().needsUpdate()) {
            scene_.graph().update();
            ran = true;
        }
        if (ran) continue;
        if (realSeconds() > deadline_) throw TourStopped(screen_, what + " did not come");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void Tour::goneIdentifier(const std::string& identifier) {
    until("\"" + identifier + "\" gone", [&] { return scene_.findIdentifier(identifier) == nullptr; });
}

const Node* Tour::node(const std::string& what, const std::function<const Node*()>& find) {
    const Node* found = nullptr;
    until(what, [&] { return (found = find()) != nullptr; });
    return found;
}

const Node* Tour::identifier(const std::string& identifier) {
    return node("the node \"" + identifier + "\"", [&] { return scene_.findIdentifier(identifier); });
}

const Node* Tour::text(const std::string& text) {
    return node("the text \"" + text + "\"", [&] { return scene_.findText(text); });
}

void Tour::tap(const std::string& what, const std::function<const Node*()>& find) {
    reveal(node(what, find));
    // Scrolling may have built the node anew.
    scene_.tap(node(what, find));
    scene_.runUntilIdle();
}

void Tour::tapIdentifier(const std::string& identifier) {
    tap("the node \"" + identifier + "\"", [&] { return scene_.findIdentifier(identifier); });
}

void Tour::tapText(const std::string& text) {
    tap("the text \"" + text + "\"", [&] { return scene_.findText(text); });
}

void Tour::animations(double limit) {
    // An animation ends by its clock, not by its frames: a tenth of a second a step draws as few
    // frames as that takes and ends where every frame would.
    for (double t = 0; scene_.graph().isAnimating() && t < limit; t += 0.1) scene_.advance(0.1);
}

void Tour::reveal(const Node* node) {
    for (const Node* view = node->parent(); view; view = view->parent()) {
        if (view->element().typeName() != "ScrollView") continue;
        const auto frame = scene_.frameOf(node);
        const auto visible = view->frame();
        auto offset = scene_.scrollOffset(view);
        if (frame.maxY() > visible.maxY()) offset.y += frame.minY() - visible.minY() - 16;
        if (frame.minY() < visible.minY()) offset.y -= visible.minY() - frame.minY() + 16;
        if (frame.maxX() > visible.maxX()) offset.x += frame.minX() - visible.minX() - 16;
        if (frame.minX() < visible.minX()) offset.x -= visible.minX() - frame.minX() + 16;
        scene_.setScrollOffset(view, offset);
    }
}

void Tour::back() {
    until("a back button", [this] { return scene_.goBack(); });
    animations();
}

void Tour::swipePage(bool forward) {
    const Node* pager = node("a paged view", [this] { return scene_.find("PageStrip"); });
    const auto frame = pager->visualFrame();
    const double dx = frame.width() * 0.6;
    const platform::view::Point from{forward ? frame.midX() + dx / 2 : frame.midX() - dx / 2, frame.midY()};
    scene_.dragAt(from, {forward ? from.x - dx : from.x + dx, from.y}, 10, 0.3);
    animations();
}

void Tour::backWithoutRunning() {
    const Node* button = identifier(platform::view::navigation::kBackButtonIdentifier);
    const auto centre = button->visualFrame().center();
    scene_.pointer().down(centre);
    scene_.pointer().up(centre);
}

void Tour::editMode() {
    using platform::view::localizedText;
    tapText(localizedText("Edit"));
    text(localizedText("Done"));
    animations();
    shoot();
    tapText(localizedText("Done"));
    text(localizedText("Edit"));
    animations();
}
