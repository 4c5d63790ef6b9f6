/*
 * Wraps a drawing function in an element of the view layer, so that a face can be laid out, drawn
 * and touched like another view.
 */
#include "platform/widgetkit/host/FaceCanvas.h"

#include <cairo.h>

#include "platform/view/DrawContext.h"
#include "platform/view/Element.h"
#include "platform/view/Node.h"

namespace platform::widgetkit::host {

namespace {

class FaceCanvasElement final : public view::Element {
  public:
    FaceCanvasElement(view::Size size, std::function<void(cairo_t*, double)> draw)
        : size_(size), draw_(std::move(draw)) {}

    // The proposal is ignored: a face keeps its size however much room it is offered.
    view::Size sizeThatFits(view::Node&, const view::ProposedSize&) const override { return size_; }
    void draw(const view::Node& node, view::DrawContext& context) const override {
        // Moves the origin to the face's corner: with a frame at (10, 20), the function's (0, 0)
        // lands on (10, 20). The restore keeps this shift from the views drawn next.
        cairo_save(context.cr);
        cairo_translate(context.cr, node.frame().origin.x, node.frame().origin.y);
        draw_(context.cr, context.scale);
        cairo_restore(context.cr);
    }
    std::optional<view::Rect> ownDrawingBounds(const view::Node& node) const override { return node.frame(); }
    // The whole face takes touches, as a widget does.
    const view::Node* hitTest(const view::Node& node, view::Point point) const override {
        return node.frame().contains(point) ? &node : nullptr;
    }

  private:
    view::Size size_;
    std::function<void(cairo_t*, double)> draw_;
};

}  // namespace

view::View FaceCanvas(view::Size size, std::function<void(cairo_t* cr, double scale)> draw) {
    return view::View(std::make_shared<FaceCanvasElement>(size, std::move(draw)));
}

}  // namespace platform::widgetkit::host
