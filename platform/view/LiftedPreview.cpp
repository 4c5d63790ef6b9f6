// A lifted view drawn under the pointer.
#include "platform/view/LiftedPreview.h"

#include "platform/view/DrawContext.h"
#include "platform/view/Element.h"
#include "platform/view/Node.h"

namespace platform::view {

void LiftedPreview::draw(const Node& node, DrawContext& context) const {
    // The node is drawn outside the views around it, so neither the scroll views above it nor
    // its place in the layout now count: its drawing is moved from where it lies in the space
    // it is drawn in to where it was shown at the lift, then on with the pointer.
    const auto own = node.element().transform(node);
    const Rect drawn = own ? own->apply(node.frame()) : node.frame();
    cairo_t* cr = context.cr;
    cairo_save(cr);
    cairo_translate(cr, lifted.minX() + (pointer.x - grab.x) - drawn.minX(),
                    lifted.minY() + (pointer.y - grab.y) - drawn.minY());
    if (outline) {
        cairo_new_path(cr);
        outline->path(node.frame()).addTo(cr);
        cairo_clip(cr);
    }
    // Drawn directly: the preview lands wherever the pointer takes it, at any sub-pixel phase.
    DrawContext direct{cr, context.scale};
    direct.curvedClip = bool(outline);
    drawNode(node, direct);
    cairo_restore(cr);
}

}  // namespace platform::view
