#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/view/Views.h"
#include "state/LayoutSettings.h"

// The dashboard card of the maps component: a dark rounded card with the maps icon, the title
// and a green dot above a small weather map of the place, in the layer last chosen on the
// full-screen map page. A tap opens that page for the same place. The card reads the
// remembered layer from the app state at each appearance and follows its changes; it never
// writes it.
struct MapsCurrentView {
    bool isWeatherLoaded = false;
    std::string image;  // the catalogue's picture and English name: the card draws neither
    std::string name;
    std::string is_day;
    double utc_offset = 0;
    std::string lat;
    std::string lon;

    struct State : platform::view::ViewState {
        platform::view::State<std::shared_ptr<LayoutSettings>> layout{this,
                                                                      std::make_shared<LayoutSettings>()};
        // Taken from the creator once; later values of the input do not reach it.
        platform::view::State<bool> isWeatherLoaded;
        platform::view::State<std::int64_t> selectMapLayer{this, 0};
        explicit State(const MapsCurrentView& card) : isWeatherLoaded(this, card.isWeatherLoaded) {}
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    friend bool operator==(const MapsCurrentView&, const MapsCurrentView&) = default;

  private:
    platform::view::View header(const LayoutSettings& layout) const;
};
