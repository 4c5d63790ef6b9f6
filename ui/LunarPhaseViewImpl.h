#pragma once

#include <string>

#include "platform/view/Element.h"

// The drawing behind `LunarPhaseView`: a disc painted row by row with
// horizontal strokes, lit rows white (1 point) and the unlit part of each row
// dark grey (2 points) over them, each kind stroked as one path. The disc's radius is the whole part of half
// the width, its centre (radius, radius) from the top left corner; the height
// is not used. `date` is the phase (0 new, 0.5 full, 1 new again), not clamped.
// A new phase draws at the next frame.
class LunarPhaseViewImpl final : public platform::view::Element {
  public:
    explicit LunarPhaseViewImpl(double date) : date_(date) {}

    double date() const { return date_; }

    // Paints the disc for a view laid out at `frame` (its top left corner is
    // the drawing's origin).
    static void paint(cairo_t* cr, const platform::view::Rect& frame, double phase);

    platform::view::Size sizeThatFits(platform::view::Node& node,
                                      const platform::view::ProposedSize& proposal) const override;
    void draw(const platform::view::Node& node, platform::view::DrawContext& context) const override;
    const platform::view::Node* hitTest(const platform::view::Node&, platform::view::Point) const override {
        return nullptr;
    }
    std::string typeName() const override { return "LunarPhaseView"; }

  private:
    double date_;
};
