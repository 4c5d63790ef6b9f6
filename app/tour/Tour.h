#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/view/testing/Scene.h"

// The first-screens tour's walk of a scene: it names the screen it heads for, waits for what that
// screen shows, and writes it as a PNG. Every wait runs the app (the main queue with its frames on
// the virtual clock, and the GLib context where the geocoder's replies land) until a state of the
// app holds: a model's completion, a node with its data, the animations done. Each screen has one
// generous limit on the real clock for all its waits; past it the tour stops with `TourStopped`,
// naming the screen it could not reach, so a tour is either whole or fails loudly.
//
//     tour.towards("units");
//     tour.tap(tour.identifier("settings_units"));
//     tour.until("the units' labels", [&] { return tour.scene().find<UnitsView>() != nullptr; });
//     tour.shoot();
class Tour {
  public:
    // Real seconds a screen may take to come, all its waits together.
    static constexpr double kScreenLimit = 300;

    // The screens go to `folder`, numbered from 1 in the order they are written; each may take
    // `screenLimit` real seconds.
    Tour(platform::view::testing::Scene& scene, std::filesystem::path folder,
         double screenLimit = kScreenLimit);
    // A walk of another scene, writing into the same folder and numbering.
    Tour(platform::view::testing::Scene& scene, const Tour& walk);

    platform::view::testing::Scene& scene() const { return scene_; }
    const std::vector<std::filesystem::path>& written() const { return shared_->written; }

    // The screen the waits that follow are for; its limit starts now.
    void towards(const std::string& screen);
    const std::string& heading() const { return screen_; }
    // Writes the scene as "<number>-<screen>.png", the screen `towards` named.
    void shoot();

    // Runs the app until `done` holds; `what` says what it waits for, in the message of a stop.
    void until(const std::string& what, const std::function<bool()>& done);
    // As `until`, for a state that should come but need not: false once `seconds` have passed
    // without it (or the screen's limit, whichever is sooner).
    bool untilOrAfter(double seconds, const std::function<bool()>& done);
    // As `until`, but checks `done` after each task of the main queue, on a clock that stands
    // still: for a state that lasts only until the next reply lands.
    void untilEachTask(const std::string& what, const std::function<bool()>& done);
    // The node `find` gives, once it gives one.
    const platform::view::Node* node(const std::string& what,
                                     const std::function<const platform::view::Node*()>& find);
    const platform::view::Node* identifier(const std::string& identifier);
    const platform::view::Node* text(const std::string& text);
    template <typename C>
    const platform::view::Node* component() {
        return node(typeName<C>(), [this] { return scene_.find<C>(); });
    }
    // Waits until no node of type C is left: a page popped, a sheet dismissed.
    template <typename C>
    void gone() {
        until(typeName<C>() + " gone", [this] { return scene_.find<C>() == nullptr; });
    }

    // Waits until no node carries `identifier`: a sheet, an alert or a menu closed.
    void goneIdentifier(const std::string& identifier);
    // Taps the node `find` gives once it gives one, scrolled on screen first.
    void tap(const std::string& what, const std::function<const platform::view::Node*()>& find);
    void tapIdentifier(const std::string& identifier);
    void tapText(const std::string& text);
    template <typename C>
    void tapComponent() {
        tap(typeName<C>(), [this] { return scene_.find<C>(); });
    }
    // Runs the frame clock until no animation is under way, or for `limit` seconds of frames
    // when one repeats (a turning turbine): what is drawn then is the same on every run.
    void animations(double limit = 1.5);
    // Swipes the paged view on show to its next page (`forward`) or the previous one.
    void swipePage(bool forward);
    // Scrolls the scroll views around `node` until it is on screen (as far as they go).
    void reveal(const platform::view::Node* node);
    // Edit mode of the list on show, shot as the screen `towards` named, and left again.
    void editMode();
    // Taps the back button of the page on show.
    void back();
    // Taps it and runs nothing of the app: the next wait sees every step of what follows.
    void backWithoutRunning();

    // The name of component type C as the tree gives it.
    template <typename C>
    static std::string typeName() {
        return platform::view::detail::demangle(typeid(C).name());
    }
    // The inputs of the component of type C that `node` shows, or null when it shows another.
    template <typename C>
    static const C* inputs(const platform::view::Node& node) {
        if (!platform::view::showsComponent<C>(node)) return nullptr;
        return &static_cast<const platform::view::detail::ComponentElement<C>&>(node.element()).component();
    }

    // Whether a wait for the device's position already ran out in this walk: a position that did
    // not come once is then only looked for, not waited for, at the later screens.
    bool positionGivenUp() const { return shared_->positionGivenUp; }
    void givePositionUp() { shared_->positionGivenUp = true; }

  private:
    // Runs the app until `done` holds (true) or the real clock passes `deadline` (false).
    bool runUntil(double deadline, const std::function<bool()>& done);

    struct Shared {
        std::filesystem::path folder;
        double screenLimit;
        std::vector<std::filesystem::path> written;
        bool positionGivenUp;
    };
    platform::view::testing::Scene& scene_;
    std::shared_ptr<Shared> shared_;
    std::string screen_;
    double deadline_ = 0;  // on the real clock's seconds
};
