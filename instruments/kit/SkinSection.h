#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "components/UserComponentsViewModel.h"
#include "platform/view/Views.h"
#include "state/UserSettings.h"

// The style section of an instrument's detail page: a sample tile of each of the instrument's
// drawings side by side, each over a button that makes it the drawing of this placed card. The
// change goes to the backend; on success the app returns to the dashboard of the card's place,
// which reloads and draws the card anew; the section marks the accepted drawing as in use at once.
// While a change is under way both buttons are disabled; a refusal, or no answer at all, leaves
// everything as it was.
struct SkinSection {
    static constexpr double kSampleWidth = 190;
    static constexpr double kSampleHeight = 320;

    struct Choice {
        std::int64_t skinId;
        platform::view::View sample;  // the sample tile, framed here
    };
    // Sends a change; `ended` gets the backend's 0 or 1, or none once no answer will come.
    using Send = std::function<void(std::int64_t id, std::int64_t skinId,
                                    std::function<void(std::optional<std::int64_t> status)> ended)>;

    std::vector<Choice> choices;
    std::int64_t id = 0;           // the placed card
    std::int64_t id_location = 0;  // its place
    std::int64_t id_skin = 0;      // its drawing now
    std::string useKey;            // the label of a drawing that is not in use
    std::string inUseKey;          // the label of the one in use
    std::string comment;
    Send send;

    struct State : platform::view::ViewState {
        platform::view::State<bool> inFlight{this, false};
        // The drawing the backend last accepted for the card while the page is open.
        platform::view::State<std::optional<std::int64_t>> accepted{this, std::nullopt};
    };
    // The drawing in use: the one accepted last, else the one the page was opened with.
    std::int64_t skinInUse(const State& state) const { return state.accepted->value_or(id_skin); }

    platform::view::View body(State& state, platform::view::Context& context) const;

    // The button of a choice: "skin_button_<skin id>".
    static std::string buttonIdentifier(std::int64_t skinId);
    // A change through a page's layout model, whose no-answer path ends it too.
    static Send layoutModel(std::shared_ptr<UserComponentsViewModel> model);

  private:
    void applySkin(State& state, platform::view::WeakState<State> weak,
                   std::shared_ptr<UserSettings> settings, std::int64_t skinId) const;
};
