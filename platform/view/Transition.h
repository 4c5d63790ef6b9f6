#pragma once

#include <memory>
#include <optional>

#include "platform/view/Alignment.h"
#include "platform/view/Geometry.h"

namespace platform::view {

// How a view enters and leaves when it is inserted or removed under an animation: what it looks
// like just before insertion (and just after removal). Combine with `combined`, split with
// `asymmetric`.
//
//     ZStack({If(shown,
//     Card().transition(AnyTransition::move(Edge::bottom).combined(AnyTransition::opacity())))})
class AnyTransition {
  public:
    // The look of the view when it is out: faded, scaled about an anchor, moved.
    struct Effect {
        double opacity = 1;
        double scale = 1;
        UnitPoint anchor = UnitPoint::center();
        Size offset;
        // Moved out by its own size towards an edge (top, bottom, leading or trailing).
        std::optional<Edge> edge;
    };

    static AnyTransition identity() { return AnyTransition(); }
    static AnyTransition opacity();
    static AnyTransition scale(double scale = 0, UnitPoint anchor = UnitPoint::center());
    static AnyTransition move(Edge edge);
    static AnyTransition offset(double x, double y);
    static AnyTransition slide() { return asymmetric(move(Edge::leading), move(Edge::trailing)); }
    static AnyTransition asymmetric(const AnyTransition& insertion, const AnyTransition& removal);
    AnyTransition combined(const AnyTransition& other) const;

    const Effect& insertion() const { return insertion_; }
    const Effect& removal() const { return removal_; }
    bool isIdentity() const;

  private:
    Effect insertion_, removal_;
};

}  // namespace platform::view
